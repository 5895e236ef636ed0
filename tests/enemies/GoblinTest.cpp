// The goblin family on small fixture levels: hits to kill, the leap, the height tolerance, the
// bazooka's rockets, the sand goblin's rise, the sword goblin's shield and the knife throw.
#include <cmath>

#include "EnemyFixture.h"
#include "data/GameData.h"
#include "game/bullets/BazzokaBullet.h"
#include "game/bullets/Knife.h"
#include "game/enemy/BazzokaGoblin.h"
#include "game/enemy/GreenGoblin.h"
#include "game/enemy/KnifeGoblin.h"
#include "game/enemy/RedGoblin.h"
#include "game/enemy/SandGoblin.h"
#include "game/enemy/SwordGoblin.h"

namespace enemytest {

// One kind of goblin with one kind of shot. hits is the exact number needed: the goblin must be
// alive after one fewer and gone after the last.
struct KillCase {
    const char* cls;
    double damage;  // stone 0.5, fireball 1.5
    int hits;
};
class HitsToKill : public EnemyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(HitsToKill, TheLastHitStartsTheDeathAndTheLevelRemovesIt) {
    const auto& c = GetParam();
    world(590, FEET);
    hero->shielded = true;  // nothing chases or leaps
    // Built by class name through the registry, so one test body serves all the kinds. The null
    // check matters because the name is only a string and a wrong one shows up only at run time.
    auto e = WorldObjectRegistry::createAs<Enemy>(*level, c.cls, 300, FEET);
    ASSERT_NE(e, nullptr);
    level->addEnemy(e, 300, FEET);
    step();
    // Taken after the goblin has joined the level. The counter belongs to the class and not to
    // this level, so the test compares a difference, not an absolute number.
    const int before = Enemy::count;
    for (int i = 0; i < c.hits; ++i) {
        // Runs before each shot, the last included, so a goblin that dies one hit too early is
        // caught here. That the last hit suffices is shown by the empty enemy list further down.
        EXPECT_NE(e->getState(), GreenGoblin::DIE) << c.cls << " after " << i << " hits";
        Shot shot(level.get(), c.damage, 100, e->y - 10);
        e->hit(shot);
        runFor(900);  // past the hurt picture
    }
    runFor(1000);  // the longest dying pictures
    EXPECT_TRUE(level->enemyList().empty()) << c.cls;
    EXPECT_EQ(Enemy::count, before - 1);
}

// The rows bound each kind's health. Five stones of 0.5 kill a green goblin and four do not, so it
// has more than 2.0 and at most 2.5, which agrees with two fireballs of 1.5. For the fat goblin,
// nine stones and three fireballs both come to 4.5.
INSTANTIATE_TEST_SUITE_P(Kinds, HitsToKill,
                         ::testing::Values(KillCase{"GreenGoblin", 0.5, 5}, KillCase{"GreenGoblin", 1.5, 2},
                                           KillCase{"RedGoblin", 0.5, 5}, KillCase{"KnifeGoblin", 0.5, 5},
                                           KillCase{"BazzokaGoblin", 1.5, 1}, KillCase{"BazzokaGoblin", 0.5, 3},
                                           KillCase{"FatGoblin", 0.5, 9}, KillCase{"FatGoblin", 1.5, 3},
                                           KillCase{"FatGoblinRed", 0.5, 9}));

TEST_F(EnemyTest, AGreenGoblinCrouchesForASecondThenLeapsAtTheHero) {
    world(370, FEET);
    auto e = spawn<Sure<GreenGoblin>>(300);  // 70 away
    step();
    ASSERT_TRUE(e->crouching());
    const double x0 = e->x;
    runFor(900);
    EXPECT_EQ(e->getState(), GreenGoblin::READY_TO_ATTACK);
    EXPECT_NEAR(e->x, x0, 1e-9) << "it stands while crouching";
    // 900 + 120 = 1020 ms in all, just past the one second of crouching. The checks before and
    // after this line hold the leap between those two moments.
    runFor(120);
    EXPECT_EQ(e->getState(), GreenGoblin::ATTACK);
    // Positive because the hero stands to the right, at 370 against 300.
    EXPECT_EQ(e->getVtx(), 150);
    EXPECT_TRUE(e->isOnAir());
    EXPECT_EQ(plays("goblin_attack"), 1u);
}

TEST_F(EnemyTest, AStoneDuringTheCrouchCancelsTheLeap) {
    world(370, FEET);
    auto e = spawn<Sure<GreenGoblin>>(300);
    step();
    ASSERT_TRUE(e->crouching());
    Shot stone(level.get(), 0.5, -100, e->y - 10);
    e->hit(stone);
    EXPECT_FALSE(e->crouching());
    EXPECT_EQ(e->getState(), GreenGoblin::ATTACKED);
    // Set only after the hit, because the crouch needed a hero the goblin could go for. With him
    // still 70 away, the shield keeps a second crouch from starting and spoiling the sound count.
    hero->shielded = true;
    // Longer than the one-second crouch, so the leap would have come if the hit had only postponed
    // it.
    runFor(1200);
    EXPECT_EQ(plays("goblin_attack"), 0u);
}

struct HeightCase {
    const char* what;
    double above;  // how much higher the hero stands
    bool greenSees, bazookaSees;
};
class HeightTolerance : public EnemyTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightTolerance, GreenWithinTwentyBazookaWithinAHundred) {
    const auto& c = GetParam();
    // y grows downward, so a hero standing higher has a smaller y.
    world(400, FEET - c.above);
    auto g = spawn<Sure<GreenGoblin>>(340);
    // Turned away from the hero on purpose: he is 60 to the right, so facing RIGHT after the step
    // shows that the goblin noticed him.
    g->setDir(Mass::LEFT);
    step();
    EXPECT_EQ(g->crouching(), c.greenSees) << c.what;
    EXPECT_EQ(g->getDir() == Mass::RIGHT, c.greenSees) << c.what;
    // The first level goes before the second is built, so the bazooka goblin meets the hero alone
    // and the bullet list starts empty.
    level.reset();
    world(400, FEET - c.above);
    auto b = spawn<Sure<BazzokaGoblin>>(340);
    b->setDir(Mass::LEFT);
    step();
    EXPECT_EQ(b->getDir() == Mass::RIGHT, c.bazookaSees) << c.what;
    // The bazooka fires in the same step in which it sees the hero, so one step is enough to tell
    // the two outcomes apart.
    EXPECT_EQ(level->bulletList().size(), c.bazookaSees ? 1u : 0u) << c.what;
}

// 19 and 25 lie on either side of the green goblin's 20. For the bazooka 99 is seen and 100 is
// not, so its limit is exclusive.
INSTANTIATE_TEST_SUITE_P(Cases, HeightTolerance,
                         ::testing::Values(HeightCase{"same level", 0, true, true},
                                           HeightCase{"19 higher", 19, true, true},
                                           HeightCase{"25 higher", 25, false, true},
                                           HeightCase{"99 higher", 99, false, true},
                                           HeightCase{"100 higher", 100, false, false}));

struct RocketCase {
    double distance;
    double speed;
};
class RocketSpeed : public EnemyTest, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(RocketSpeed, LaunchedAtThirtyDegreesWithASpeedFromTheDistance) {
    const auto& c = GetParam();
    world(100 + c.distance, FEET);
    auto b = spawn<Sure<BazzokaGoblin>>(100);
    step();
    ASSERT_EQ(level->bulletList().size(), 1u);
    const auto& rocket = level->bulletList()[0];
    // The upward part of the speed is speed times sin 30. With the hero 400 away the speed is 280,
    // so vt is -140.
    EXPECT_NEAR(rocket->getVt(), -c.speed / 2, 1e-9);  // sin 30 = 1/2, upward
    EXPECT_EQ(rocket->getDir(), Mass::RIGHT);
    // The rocket starts 7 in front of the goblin at 100 and 15 above its feet. A changed muzzle
    // position has to be changed here too.
    EXPECT_EQ(rocket->x, 107);
    EXPECT_EQ(rocket->y, FEET - 15);
    // The recoil pushes the goblin back, away from the hero.
    EXPECT_LT(b->getVtx(), 0);
}

// The speeds fit 0.7 times the distance with a floor of 150: 300 gives 210 and 400 gives 280,
// while 200 would give only 140 and 100 only 70, so both are raised to 150.
INSTANTIATE_TEST_SUITE_P(Distances, RocketSpeed,
                         ::testing::Values(RocketCase{100, 150}, RocketCase{400, 280}, RocketCase{200, 150},
                                           RocketCase{300, 210}));

struct RiseCase {
    double distance;
    bool rises;
};
class SandRise : public EnemyTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(SandRise, RisesOnlyWhenTheHeroIsCloserThan132) {
    world(200 + GetParam().distance, FEET);
    auto e = spawn<SandGoblin>(200);
    step();
    // Decided within one step. 131 rises and 132 does not, so the limit itself is outside.
    EXPECT_EQ(!e->hidden(), GetParam().rises) << GetParam().distance;
    if (GetParam().rises) {
        EXPECT_EQ(e->getState(), SandGoblin::SHOW);
        EXPECT_EQ(e->getDir(), Mass::RIGHT) << "it turns toward the hero";
        EXPECT_EQ(level->otherItems().size(), 6u) << "six grains of sand";
        EXPECT_EQ(plays("sand_rise"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Boundary, SandRise,
                         ::testing::Values(RiseCase{131, true}, RiseCase{132, false}, RiseCase{60, true}));

TEST_F(EnemyTest, AHiddenSandGoblinTakesNoDamage) {
    world(590, FEET);
    auto e = spawn<SandGoblin>(200);
    step();
    const int score = GameData::retrieve("score");
    for (int i = 0; i < 20; ++i) {
        // Twenty fireballs add up to 30 damage against a health of 3, so even a small part getting
        // through would show.
        Shot fb(level.get(), 1.5, 100, e->y - 10);
        e->hit(fb);
    }
    EXPECT_EQ(e->getHealth(), 3);
    EXPECT_TRUE(e->hidden());
    EXPECT_EQ(e->getVtx(), 0);
    // Compared with the value read before the shots, since the score lives outside the level.
    // Hitting a buried goblin must not earn points either.
    EXPECT_EQ(GameData::retrieve("score"), score);
}

TEST_F(EnemyTest, TheSwordGoblinBlocksAboutThreeHitsInFourWhileWalking) {
    world(590, FEET);
    hero->shielded = true;
    auto e = spawn<SwordGoblin>(300);
    step();
    int hurt = 0;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        const double before = e->getHealth();
        // The damage is tiny so that even 400 hits landing would take only 0.4 health. The goblin
        // survives the whole sample, and each hit meets the same chance of a block.
        Shot graze(level.get(), 0.001, 100, e->y - 10);
        e->hit(graze);
        // A hit counts as blocked when the health is unchanged, whatever state or picture the
        // goblin is in.
        if (e->getHealth() < before) ++hurt;
    }
    // 100 expected; the band is about five standard deviations wide.
    EXPECT_GT(hurt, 60);
    EXPECT_LT(hurt, 140);
    // About 300 of the 400 hits should be blocked, so 200 is a loose floor that still shows the
    // sound goes with blocking.
    EXPECT_GT(plays("shield"), 200u);
}

TEST_F(EnemyTest, ACrouchingSwordGoblinIsAlwaysHurt) {
    world(590, FEET);
    auto e = spawn<SwordGoblin>(300);
    step();
    for (int i = 0; i < 20; ++i) {
        // Called directly, as the hero is 290 away and would not bring on a crouch. Were the usual
        // one-in-four chance at work here, twenty wounds in a row would be next to impossible, so
        // the loop shows that the shield is down during the crouch.
        e->attack();  // the crouch before a leap
        ASSERT_TRUE(e->crouching());
        const double before = e->getHealth();
        Shot graze(level.get(), 0.001, 100, e->y - 10);
        e->hit(graze);
        EXPECT_LT(e->getHealth(), before) << "hit " << i;
        EXPECT_FALSE(e->crouching());
        // Lets the hurt picture run out before the next crouch is started.
        runFor(900);
    }
}

TEST_F(EnemyTest, AKnifeGoblinTouchingTheHeroThrowsAtPointBlank) {
    world(300, FEET);
    auto e = spawn<KnifeGoblin>(305);
    // Called without a step, so the knife must be created inside the touch itself and is still at
    // its starting point when measured.
    e->touchHero();
    ASSERT_EQ(level->bulletList().size(), 1u);
    auto* knife = dynamic_cast<Knife*>(level->bulletList()[0].get());
    ASSERT_NE(knife, nullptr);
    EXPECT_NEAR(std::fabs(knife->x - e->x), 7, 1e-9);
    EXPECT_EQ(knife->y, FEET - 22);
    EXPECT_EQ(e->getState(), GreenGoblin::ATTACK);
    EXPECT_EQ(plays("knife"), 1u);
    // It stands while throwing.
    const double x0 = e->x;
    for (int i = 0; i < 20; ++i) {
        step();
        EXPECT_NEAR(e->x, x0, 1e-9);
        // Lifts the knives to a height of 100 after each step, far above the hero, so that none
        // strikes him and changes the scene while the goblin's standing still is checked.
        level->bulletList().forEach([](const std::shared_ptr<Bullet>& b) { b->y = b->nextY = 100; });
    }
}

TEST_F(EnemyTest, AGoblinOnAShortLedgeTurnsOnceAtEachEdgeThenWalksOff) {
    // A 50-unit ledge above the floor; the hero is shielded, so nothing but patrolling happens.
    world(590, FEET, {{200, 200, 50, 10}});
    hero->shielded = true;
    // Starts with its feet at 199, one above the ledge's top at 200, in the middle of a ledge
    // running from 200 to 250.
    auto e = spawn<GreenGoblin>(225, 199);
    int turns = 0;
    std::string dir = e->getDir();
    // Ends once the goblin is more than 50 below the ledge's top, which means it has walked off;
    // 600 steps is the limit if it never does.
    for (int i = 0; i < 600 && e->y < 250; ++i) {
        step();
        if (e->getDir() != dir) ++turns;
        dir = e->getDir();
    }
    // One turn at each end. The third time it comes to an edge it goes over without turning.
    EXPECT_EQ(turns, 2);
    runFor(1000);
    EXPECT_NEAR(e->y, FEET, 1);
}

}  // namespace enemytest

namespace enemytest {

TEST_F(EnemyTest, TheCrouchEndsDuringAPauseAndTheLeapMovesOnlyOncePlayResumes) {
    world(370, FEET);
    auto e = spawn<Sure<GreenGoblin>>(300);
    step();
    ASSERT_TRUE(e->crouching());
    // The mode is static, not part of the level, so it holds for each following step until it is
    // set back below.
    World::mode = World::PAUSE;
    const double x0 = e->x;
    runFor(1100);
    // The wait ran on in the pause: the leap's speed is set, the body has not moved.
    EXPECT_FALSE(e->crouching());
    EXPECT_EQ(e->getState(), GreenGoblin::ATTACK);
    EXPECT_EQ(e->getVtx(), 150);
    EXPECT_EQ(e->x, x0);
    World::mode = World::PLAY;
    steps(3);
    EXPECT_GT(e->x, x0);
}

TEST_F(EnemyTest, ARedGoblinTurnsBackAtAboutSixEdgesInTen) {
    // Many red goblins, each walking right toward the end of its own short ledge, the hero away.
    // The ledge's top is at 200 and it ends at 300: a goblin looks EDGE_AHEAD in front of its feet
    // for the drop; one 10 below the top has left it.
    const double ledgeEnd = 300, seesTheDrop = ledgeEnd - RedGoblin::EDGE_AHEAD, offTheLedge = 210;
    int turned = 0, fell = 0;
    const int runs = 120;
    for (int k = 0; k < runs; ++k) {
        world(590, FEET, {{100, 200, 200, 10}});
        hero->shielded = true;
        // Starts 30 short of the ledge's end, so the drop is met within the 60 steps allowed.
        auto e = spawn<RedGoblin>(270, 199);
        e->setDir(Mass::RIGHT);
        // Stops at the first decision: a turn to the left or a drop below the ledge. A goblin that
        // does neither in 60 steps is counted in neither total, and the sum after the loop exposes
        // it.
        for (int i = 0; i < 60 && e->getDir() == Mass::RIGHT && e->y < offTheLedge; ++i) step();
        if (e->getDir() == Mass::LEFT) {
            ++turned;
            EXPECT_NEAR(e->x, seesTheDrop, 2) << "run " << k << " turned away from the edge";
        } else if (e->y >= offTheLedge) {
            ++fell;
            EXPECT_GT(e->x, ledgeEnd) << "run " << k << " fell before the ledge ended";
        }
        level.reset();
    }
    // Each goblin made up its mind within the second: none walked on along the ledge or stood at its end.
    EXPECT_EQ(turned + fell, runs);
    // At six in ten, 72 of the 120 goblins are expected to turn. The band runs from 54 to 90, 18
    // to each side, a little over three standard deviations of about 5.4, so chance alone rarely
    // fails the test.
    EXPECT_GT(turned, runs * 45 / 100);
    EXPECT_LT(turned, runs * 75 / 100);
}

TEST_F(EnemyTest, AChasingBazookaGoblinStandsAtAWallInsteadOfTurning) {
    world(200, FEET);
    auto e = spawn<BazzokaGoblin>(400);
    step();
    // The chase has to be under way first, since the behaviour at a wall tested here belongs to a
    // chasing goblin.
    ASSERT_TRUE(e->chasing);
    ASSERT_EQ(e->getDir(), Mass::LEFT);
    e->flip();  // what the level does at a wall
    EXPECT_EQ(e->getDir(), Mass::LEFT) << "it keeps facing the hero";
    EXPECT_EQ(e->getState(), BazzokaGoblin::STAND);
    EXPECT_EQ(e->getVtx(), 0);
    // The flip ends the chase as well as the movement, while the direction stays toward the hero.
    EXPECT_FALSE(e->chasing);
}

}  // namespace enemytest
