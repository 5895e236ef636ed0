// What every enemy kind shares: the throttled attack decision, the points for a hit, the fire
// trap's throw, the count of enemies in play and the pending calls stopped when one leaves.
#include <cmath>
#include <functional>

#include "EnemyFixture.h"
#include "access/LevelAccess.h"
#include "data/GameData.h"
#include "game/enemy/BazzokaGoblin.h"
#include "game/enemy/FatGoblin.h"
#include "game/enemy/FatGoblinRed.h"
#include "game/enemy/GreenGoblin.h"
#include "game/enemy/KnifeGoblin.h"
#include "game/enemy/Meteor.h"
#include "game/enemy/RedGoblin.h"
#include "game/enemy/SandGoblin.h"
#include "game/enemy/SwordGoblin.h"

namespace enemytest {

// The enemy comes from a function rather than a ready object because its constructor needs the
// level, which exists only once the test has called world().
struct ThrottleCase {
    const char* what;
    std::function<std::shared_ptr<Enemy>(EnemyTest&)> make;
    double heroX;
};
class AttackThrottle : public EnemyTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(AttackThrottle, TenSecondsInRangeWithAThreeSecondWaitGiveFourDecisionsAtMost) {
    world(GetParam().heroX, FEET);
    auto e = GetParam().make(*this);
    // Counting<T> is a separate type for each kind, with no common base that holds decisions, so
    // each kind needs its own cast. A further kind in the case list needs one here too, or knife
    // is null where the list is read.
    auto* counting = dynamic_cast<Counting<BazzokaGoblin>*>(e.get());
    auto* knife = dynamic_cast<Counting<KnifeGoblin>*>(e.get());
    const double start = R().clock().now();
    for (int i = 0; i < 600; ++i) {  // 10 s
        step();
        // Keep the shots off the hero so that nothing but the enemy changes.
        level->bulletList().forEach([](const std::shared_ptr<Bullet>& b) { b->y = b->nextY = 100; });
    }
    const auto& at = counting ? counting->decisions : knife->decisions;
    ASSERT_FALSE(at.empty()) << GetParam().what;
    // Decisions 3 s apart, starting at once, fall at about 0, 3, 6 and 9 s, which makes four
    // within ten seconds.
    EXPECT_LE(at.size(), 4u) << GetParam().what;
    // Times are in milliseconds and a frame lasts about 16.7, so a margin of 20 admits the first
    // frame but not the second.
    EXPECT_NEAR(at.front() - start, 0, 20) << "the first decision comes on the first frame in range";
    for (std::size_t k = 1; k < at.size(); ++k) EXPECT_GE(at[k] - at[k - 1], 3000 - 1e-6) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, AttackThrottle,
                         ::testing::Values(ThrottleCase{"bazooka 400 away",
                                                        [](EnemyTest& fx) -> std::shared_ptr<Enemy> {
                                                            auto e = std::make_shared<Counting<BazzokaGoblin>>(
                                                                fx.level.get());
                                                            // The hero stands at 550 in this case, which gives
                                                            // the 400 between them.
                                                            fx.level->addEnemy(e, 150, EnemyTest::FEET);
                                                            return e;
                                                        },
                                                        550},
                                           ThrottleCase{"knife goblin 100 away",
                                                        [](EnemyTest& fx) -> std::shared_ptr<Enemy> {
                                                            auto e =
                                                                std::make_shared<Counting<KnifeGoblin>>(fx.level.get());
                                                            fx.level->addEnemy(e, 300, EnemyTest::FEET);
                                                            return e;
                                                        },
                                                        400}));

TEST_F(EnemyTest, AHeroOutOfRangeCausesNoDecision) {
    world(550, FEET);
    auto e = spawn<GreenGoblin>(300);  // 250 away, range 120
    steps(120);
    // A decision would have left the wait running, so an idle wait after 120 frames shows that
    // none was made.
    EXPECT_FALSE(e->attackWaiting());
}

struct ScoreCase {
    double above;  // how far above the feet the shot struck
    int points;
};
class HitScore : public EnemyTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(HitScore, HighHitsScoreFiftyOthersTen) {
    // The hero is 290 away, beyond the green goblin's range of 120, so only the shot affects the
    // score.
    world(590, FEET);
    auto e = spawn<GreenGoblin>(300);
    step();
    // The score lives in GameData rather than in the level, so the test compares the change and
    // not the total.
    const int before = GameData::retrieve("score");
    Shot shot(level.get(), 0.5, 100, e->y - GetParam().above);
    e->hit(shot);
    EXPECT_EQ(GameData::retrieve("score") - before, GetParam().points);
}

// The border is strict: a shot 21 above the feet earns 50, one at exactly 20 earns 10.
INSTANTIATE_TEST_SUITE_P(Cases, HitScore,
                         ::testing::Values(ScoreCase{21, 50}, ScoreCase{20, 10}, ScoreCase{5, 10}, ScoreCase{40, 50}));

TEST_F(EnemyTest, AFireTrapThrowsTheGoblinUpAndAwayAndKillsIt) {
    world(590, FEET);
    auto e = spawn<GreenGoblin>(300);
    step();
    // The throw goes away from the fire: a trap at 290 sends the goblin at 300 right with +100,
    // and the one at 510 sends the goblin at 500 left with -100. The vertical speed is negative
    // because y grows downwards.
    Fire left(level.get(), 290);
    e->touchTrap(left);
    EXPECT_EQ(e->getVt(), -300);
    EXPECT_EQ(e->getVtx(), 100);
    EXPECT_EQ(e->getState(), GreenGoblin::DIE);
    auto f = spawn<FatGoblin>(500);
    step();
    Fire right(level.get(), 510);
    f->touchTrap(right);
    EXPECT_EQ(f->getVtx(), -100);
    EXPECT_EQ(f->getState(), FatGoblin::DIE);
}

TEST_F(EnemyTest, AHiddenSandGoblinIgnoresFire) {
    world(590, FEET);
    auto e = spawn<SandGoblin>(300);
    step();
    Fire fire(level.get(), 290);
    e->touchTrap(fire);
    // The fire carries a damage of 20, far more than these 3 points of health, so unchanged health
    // means the touch was ignored altogether.
    EXPECT_EQ(e->getHealth(), 3);
    EXPECT_TRUE(e->hidden());
}

struct KindCase {
    const char* cls;
};
class EveryKind : public EnemyTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, CountReturnsAfterDetachAndNothingActsAfterwards) {
    world(350, FEET);
    const int before = Enemy::count;
    // Built by class name through the registry that SetUp() fills. The count rises on creation,
    // before addEnemy() puts the enemy into the level.
    auto e = WorldObjectRegistry::createAs<Enemy>(*level, GetParam().cls, 300, FEET);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Enemy::count, before + 1);
    EXPECT_EQ(e->getDamage(), 1);
    level->addEnemy(e, 300, FEET);
    // Let it notice the hero and start whatever it waits for, then take it away mid-wait.
    e->attack();
    step();
    e->parent()->removeChild(e.get());
    // The enemy has to leave both the display tree and the level's enemy list. The test still
    // holds its own pointer, so the count must drop on leaving play, without waiting for the
    // object to be destroyed.
    LevelAccess::enemies(*level).take(e.get());
    EXPECT_EQ(Enemy::count, before);
    const std::string state = e->getState();
    const auto shots = level->bulletList().size(), temps = level->tmpItems().size();
    // Time for calls left pending by the attack to come due; one that still ran could change the
    // state, fire a shot or add a temporary item.
    runFor(3000);
    EXPECT_EQ(e->getState(), state);
    EXPECT_LE(level->bulletList().size(), shots);  // nothing new; those in flight may end
    EXPECT_EQ(level->tmpItems().size(), temps);
    EXPECT_EQ(e->getContents(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(KindCase{"GreenGoblin"}, KindCase{"RedGoblin"}, KindCase{"SandGoblin"},
                                           KindCase{"SwordGoblin"}, KindCase{"KnifeGoblin"}, KindCase{"BazzokaGoblin"},
                                           KindCase{"FatGoblin"}, KindCase{"FatGoblinRed"}, KindCase{"Meteor"}));

TEST_F(EnemyTest, ClearedContentsLeaveNoCoins) {
    world(590, FEET);
    auto e = spawn<GreenGoblin>(300);
    step();
    e->clearContents();
    EXPECT_EQ(e->getContents(), nullptr);
    const auto items = level->itemList().size();
    // Two hits of 1.5 deal 3 damage. The empty enemy list below proves that the goblin died, so
    // the unchanged item count is not simply due to its survival.
    for (int i = 0; i < 2; ++i) {
        Shot fb(level.get(), 1.5, 100, e->y - 10);
        e->hit(fb);
    }
    runFor(500);
    EXPECT_TRUE(level->enemyList().empty());
    EXPECT_EQ(level->itemList().size(), items);
}

struct SightCase {
    const char* what;
    std::vector<rt::Rect> ground;  // the floor pieces and walls
    bool greenChases;
};
class LineOfSight : public EnemyTest, public ::testing::WithParamInterface<SightCase> {};

// The green goblin turns to a hero it sees; the bazooka goblin fires over anything in the way.
TEST_P(LineOfSight, GreenNeedsAClearWayTheBazookaDoesNot) {
    const auto& c = GetParam();
    // The last argument leaves out the standard floor, which would otherwise close the gaps these
    // cases depend on.
    world(400, FEET, c.ground, 600, false);
    auto g = spawn<GreenGoblin>(300);
    // Facing away from the hero at first, so that ending up turned right can only come from
    // noticing him.
    g->setDir(Mass::LEFT);
    step();
    EXPECT_EQ(g->getDir() == Mass::RIGHT, c.greenChases) << c.what;
    level.reset();
    // The same ground is built afresh, so the green goblin cannot influence the bazooka's half of
    // the test.
    world(400, FEET, c.ground, 600, false);
    // Sure makes every attack decision attack, so the single bullet expected after one frame does
    // not depend on chance.
    auto b = spawn<Sure<BazzokaGoblin>>(300);
    b->setDir(Mass::LEFT);
    step();
    EXPECT_EQ(b->getDir(), Mass::RIGHT) << c.what;
    EXPECT_EQ(level->bulletList().size(), 1u) << c.what;
}

// The samples lie 15 apart. The wall spans 352 to 364 and so holds 360, the wide gap from 340 to
// 350 holds 345, but the gap from 337 to 338 falls between 330 and 345. Moving a piece by a few
// units can therefore flip the expected result.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOfSight,
    ::testing::Values(SightCase{"flat ground", {{0, 300, 600, 50}}, true},
                      // a wall at knee height over the sample at 360
                      SightCase{"wall", {{0, 300, 600, 50}, {352, 270, 12, 30}}, false},
                      // a gap under the sample at 345
                      SightCase{"gap under a sample", {{0, 300, 340, 50}, {350, 300, 250, 50}}, false},
                      // a one-unit gap between the samples at 330 and 345 is not seen
                      SightCase{"narrow gap between samples", {{0, 300, 337, 50}, {338, 300, 262, 50}}, true}));

}  // namespace enemytest
