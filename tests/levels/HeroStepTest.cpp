// The real hero walking into stairs: which steps a held direction climbs and which stop him.
// The wall probe sits one unit outside his side and the floor probes one unit inside it, so the
// vertical pass lifts him only once he is two units into a step; by then the climb look-ahead
// (4 on, 4 up) reaches about 7.7 units past the step's edge. A tread narrower than that puts the
// next step in the look-ahead's way, which is why the level stairs have wide treads.
#include <cmath>

#include "hero/HeroFixture.h"

namespace {

struct StairsCase {
    double rise;
    double tread;
    bool toTheRight;
    bool climbs;
};

class HeroStairsTest : public HeroTest, public ::testing::WithParamInterface<StairsCase> {
protected:
    static constexpr int STEPS = 5;
    static constexpr double FOOT = 1000;  // where the first step starts (rising to the right)

    // Flat floor, then STEPS steps up, then a flat top; mirrored when the stairs rise to the left.
    void buildStairs(const StairsCase& c) {
        rt::BitmapData map = terrain(4000, 400, {{0, GROUND, 4000, 100}});
        for (int i = 0; i < STEPS; ++i) {
            const double h = c.rise * (i + 1);
            const double x0 = FOOT + i * c.tread;
            map.fillRect({c.toTheRight ? x0 : 4000 - (x0 + c.tread), GROUND - h, c.tread, h}, 0xFF000000);
        }
        const double topStart = FOOT + STEPS * c.tread;
        const double top = c.rise * STEPS;
        map.fillRect({c.toTheRight ? topStart : 0, GROUND - top, 4000 - topStart, top}, 0xFF000000);
        level->collision().setMap(map);
        const double start = c.toTheRight ? FOOT - 100 : 4000 - FOOT + 100;
        hero->x = hero->nextX = start;
        hero->y = hero->nextY = GROUND - 1;
        hold(false, false);
        frames(10);
    }
};

TEST_P(HeroStairsTest, HeldDirectionClimbsLowStepsWithWideTreadsOnly) {
    const StairsCase& c = GetParam();
    buildStairs(c);
    const double top = GROUND - c.rise * STEPS;
    hold(!c.toTheRight, c.toTheRight);
    frames(180);  // three seconds: 300 units on the flat
    const double past = c.toTheRight ? hero->x - (FOOT + STEPS * c.tread) : (4000 - FOOT - STEPS * c.tread) - hero->x;
    if (c.climbs) {
        EXPECT_GT(past, 100) << "stopped at x " << hero->x << ", y " << hero->y;
        EXPECT_NEAR(hero->y, top, 0.2);
        EXPECT_FALSE(hero->isOnAir());
    } else {
        EXPECT_LT(past, 0) << "got over the stairs to x " << hero->x;
        EXPECT_GT(hero->y, top + c.rise - 0.5) << "should not reach the top step";
    }
}

INSTANTIATE_TEST_SUITE_P(Stairs, HeroStairsTest,
                         ::testing::Values(StairsCase{4, 12, true, true},
                                           StairsCase{4, 12, false, true},  // the level stairs
                                           StairsCase{3.7, 6, true, false},
                                           StairsCase{3.7, 6, false, false},  // too narrow to climb
                                           StairsCase{4, 8, true, true}, StairsCase{4, 7, true, false},
                                           StairsCase{2, 4, true, true},  // a gentle 1-in-2 slope of small steps
                                           StairsCase{5, 20, true, false}, StairsCase{5, 20, false, false}));

}  // namespace

namespace {

struct SlopeCase {
    double rise;  // units up per unit across
    bool walks;
};

class HeroSlopeTest : public HeroTest, public ::testing::WithParamInterface<SlopeCase> {};

// A slope is climbed only while the look-ahead, about 7.7 units past the probe, stays under 4 up:
// steeper than about 1 in 2 the held walk stops and only a jump gets the hero up.
TEST_P(HeroSlopeTest, HeldWalkUpASlopeOnlyWhenItIsGentle) {
    const double k = GetParam().rise;
    rt::BitmapData map = terrain(4000, 400, {{0, GROUND, 4000, 100}});
    const double climb = 60;
    for (int i = 0; i < int(climb / k); ++i) {
        const double h = std::floor((i + 1) * k);
        if (h > 0) map.fillRect({1000.0 + i, GROUND - h, 1, h}, 0xFF000000);
    }
    map.fillRect({1000 + std::floor(climb / k), GROUND - climb, 3000 - std::floor(climb / k), climb}, 0xFF000000);
    level->collision().setMap(map);
    hero->x = hero->nextX = 900;
    frames(5);
    hold(false, true);
    frames(240);
    if (GetParam().walks) {
        EXPECT_NEAR(hero->y, GROUND - climb, 0.2) << "stopped at x " << hero->x;
    } else {
        EXPECT_LT(hero->x, 1000 + climb / k) << "walked up to x " << hero->x;
        EXPECT_GT(hero->y, GROUND - climb + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, HeroSlopeTest,
                         ::testing::Values(SlopeCase{0.25, true}, SlopeCase{1.0 / 3, true}, SlopeCase{0.5, true},
                                           SlopeCase{0.6, false}, SlopeCase{1.0, false}));

}  // namespace
