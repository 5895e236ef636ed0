// The reach explorer's moves as the planner steers by them: each one kept with the hero's hit box
// frame by frame, from the place it leaves to the place it lands on, so that "which move touches
// that coin, and after how many frames" is a look-up that matches the game.
#include "hero/HeroFixture.h"
#include "reach/HeroReach.h"

namespace {

class HeroReachTest : public HeroTest {};

TEST_F(HeroReachTest, EveryKeptMoveRunsFromItsPlaceToWhereItLands) {
    // Ground with a step up and a pit to jump.
    auto map = terrain(1600, 400, {{0, 300, 700, 100}, {400, 270, 300, 30}, {860, 300, 740, 100}});
    level->mapWidth = 1600;
    level->mapHeight = 400;
    level->collision().setMap(map);
    HeroReach r(*level, *hero, [this] { frame(); });
    r.keepPaths(true);
    auto start = r.settle(200, 299);
    ASSERT_TRUE(start);
    r.explore({*start});
    ASSERT_GT(r.spotCount(), 50u);
    bool crossedThePit = false, upTheStep = false;
    for (const auto& e : r.edges()) {
        ASSERT_LT(e.from, r.spotCount());
        ASSERT_LT(e.to, r.spotCount());
        ASSERT_EQ(int(e.path.size()), e.frames);
        const auto& from = r.found()[e.from];
        const auto& to = r.found()[e.to];
        // The first frame's box is beside where he stood, the last one where he stands after it
        // (places closer than 6 across and 3 up count as one, and his box shifts with the way he faces).
        EXPECT_LT(std::abs(e.path.front().x - from.box.x), 12) << from.x << "," << from.y;
        EXPECT_NEAR(e.path.back().x, to.box.x, 6) << to.x << "," << to.y;
        EXPECT_NEAR(e.path.back().bottom(), to.box.bottom(), 2) << to.x << "," << to.y;
        crossedThePit = crossedThePit || (from.x < 700 && to.x > 860);
        upTheStep = upTheStep || (from.x < 400 && to.y < 280 && to.x > 400 && to.x < 700);
    }
    EXPECT_TRUE(crossedThePit);
    EXPECT_TRUE(upTheStep);
}

}  // namespace
