// Fat goblins and the meteor on small fixture levels: the charge and its splashes, the wind-up a hit
// cancels, the death hop and splash, the red one's sight and ball; the meteor's bounces and burst.
#include <cmath>

#include "EnemyFixture.h"
#include "game/bullets/Bullet2.h"
#include "game/enemy/FatGoblin.h"
#include "game/enemy/FatGoblinRed.h"
#include "game/enemy/Meteor.h"

namespace enemytest {

TEST_F(EnemyTest, AFatGoblinChargesAt150AndKicksUpDustAt225And450Ms) {
    world(360, FEET);
    auto e = spawn<Sure<FatGoblin>>(300);  // 60 away, attack distance 75
    step();
    ASSERT_TRUE(e->windingUp());
    EXPECT_EQ(e->getState(), FatGoblin::READY_TO_ATTACK);
    hero->shielded = true;  // contact would start another charge
    // The hero goes 290 away from the goblin at 300, so the charge cannot run into him while it is
    // being timed. x and nextX are set together so the two agree after the jump.
    hero->x = hero->nextX = 590;
    // The charge starts 0.5 s after the wind-up began.
    double chargeAt = -1;
    // Milliseconds from the start of the charge to each splash. The goblin has to be charging
    // before the first one: chargeAt is -1 until then, and a splash before it would record a value
    // far from 225.
    std::vector<double> splashes;
    auto temps = level->tmpItems().size();
    const double start = R().clock().now();
    for (int i = 0; i < 90; ++i) {
        step();
        // The start is noticed after a step, so it may be read up to one step late. The 20 ms
        // tolerance at the end covers that: it is a little more than a frame of 1000/60 ms.
        if (chargeAt < 0 && e->getState() == FatGoblin::ATTACK) {
            chargeAt = R().clock().now();
            EXPECT_EQ(std::fabs(e->getVtx()), 150);
        }
        if (level->tmpItems().size() > temps) {
            splashes.push_back(R().clock().now() - chargeAt);
            const auto& s = level->tmpItems().back();
            EXPECT_EQ(s->name, "Plop2");
            EXPECT_NEAR(std::fabs(s->x - e->x), 30, 3) << "ahead of it";
        }
        // Read again after each step, because items may also leave the list. With a fixed starting
        // count, one item fading out would hide the next splash.
        temps = level->tmpItems().size();
        // The 550 ms window reaches past the second splash at 450, so a loss of speed at either
        // splash would show.
        if (e->getState() == FatGoblin::ATTACK && chargeAt > 0 && R().clock().now() - chargeAt < 550) {
            EXPECT_EQ(std::fabs(e->getVtx()), 150) << "it keeps its speed through the charge";
        }
    }
    EXPECT_NEAR(chargeAt - start, 500, 20);
    ASSERT_EQ(splashes.size(), 2u);
    EXPECT_NEAR(splashes[0], 225, 17);
    EXPECT_NEAR(splashes[1], 450, 17);
    EXPECT_EQ(plays("fat_goblin_attack"), 1u);
}

TEST_F(EnemyTest, AStoneDuringTheWindUpHurtsTheFatGoblinAndNoChargeFollows) {
    world(360, FEET);
    auto e = spawn<Sure<FatGoblin>>(300);
    step();
    ASSERT_EQ(e->getState(), FatGoblin::READY_TO_ATTACK);
    Shot stone(level.get(), 0.5, -100, e->y - 10);
    e->hit(stone);
    EXPECT_EQ(e->getState(), FatGoblin::ATTACKED);
    EXPECT_EQ(e->currentFrame(), 1);
    hero->shielded = true;
    // Longer than the 500 ms wind-up, so a charge that was only delayed by the hit and not
    // cancelled would have started by now.
    runFor(700);
    // The sound count catches a charge that began and ended inside the run; the state alone would
    // show only one still going on.
    EXPECT_EQ(plays("fat_goblin_attack"), 0u);
    EXPECT_NE(e->getState(), FatGoblin::ATTACK);
}

TEST_F(EnemyTest, ADyingFatGoblinHopsBouncesAndLeavesASplashAndTwoCoins) {
    world(590, FEET);
    hero->shielded = true;
    auto e = spawn<FatGoblin>(300);
    step();
    ASSERT_EQ(e->getContents()->size(), 2u);
    const auto items = level->itemList().size();
    // Three hits of 1.5 make 4.5 damage, and no step runs between them, so hits in quick
    // succession must all count.
    for (int i = 0; i < 3; ++i) {
        Shot fb(level.get(), 1.5, 100, e->y - 10);
        e->hit(fb);
    }
    EXPECT_EQ(e->getState(), FatGoblin::DIE);
    // Negative vt points upward, as y grows downward.
    EXPECT_EQ(e->getVt(), -120);
    runFor(900);
    EXPECT_FALSE(level->enemyList().empty()) << "the dying pictures take a second";
    // Together with the 900 ms before, this brackets the removal: still listed at 900 ms, gone by
    // 1100.
    runFor(200);
    EXPECT_TRUE(level->enemyList().empty());
    EXPECT_EQ(level->itemList().size(), items + 2);
    bool splash = false;
    // The death splash is told by its exact name, so a "Plop2" from a charge would not pass for
    // it.
    level->tmpItems().forEach([&](const std::shared_ptr<GameSprite>& t) { splash = splash || t->name == "Plop"; });
    EXPECT_TRUE(splash);
    EXPECT_EQ(plays("fat_goblin_death"), 1u);
}

// decides says whether the goblin begins its wind-up in the very first step with the hero at that
// distance.
struct RedSightCase {
    double distance;
    bool decides;
};
class RedFatSight : public EnemyTest, public ::testing::WithParamInterface<RedSightCase> {};

TEST_P(RedFatSight, SeesWithin120ThoughItThrowsFrom275) {
    // The goblin stands at 100, so the hero is exactly the given distance to its right, at the
    // same height.
    world(100 + GetParam().distance, FEET);
    auto e = spawn<Sure<FatGoblinRed>>(100);
    step();
    EXPECT_EQ(e->windingUp(), GetParam().decides) << GetParam().distance;
}

// 119 and 121 close in on the sight limit from both sides. At 200 the hero is well inside the
// throwing range of 275, yet nothing starts, because sight is the tighter condition.
INSTANTIATE_TEST_SUITE_P(Distances, RedFatSight,
                         ::testing::Values(RedSightCase{100, true}, RedSightCase{119, true}, RedSightCase{121, false},
                                           RedSightCase{200, false}));

TEST_F(EnemyTest, TheRedFatGoblinThrowsABouncingBallAndLeavesThreeCoins) {
    world(400, FEET);
    auto e = spawn<Sure<FatGoblinRed>>(300);
    EXPECT_EQ(e->getContents()->size(), 3u);
    step();
    ASSERT_TRUE(e->windingUp());
    hero->shielded = true;
    // The 500 ms wind-up, 300 ms of the throw and 20 ms of slack, a little more than one frame.
    // The ball must be in the level by then.
    runFor(500 + 300 + 20);
    ASSERT_EQ(level->bulletList().size(), 1u);
    auto* ball = dynamic_cast<Bullet2*>(level->bulletList()[0].get());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getDir(), Mass::RIGHT);
    EXPECT_LT(ball->getVt(), 0) << "it leaves with a hop";
    EXPECT_NEAR(e->getVtx(), 0, 1e-9) << "it throws standing";
}

TEST_F(EnemyTest, AMeteorBurstsAtItsFourthLandingIntoABlastThatHurts) {
    world(590, FEET);
    auto m = spawn<Meteor>(300, 100);
    int landings = 0;
    // The bound of 600 steps ends the loop even if the meteor never bursts; the checks below then
    // fail instead of the test hanging.
    for (int i = 0; i < 600 && !m->hasBurst(); ++i) {
        const int left = m->bouncesLeft();
        step();
        if (m->bouncesLeft() < left) ++landings;
        // Checked after this step's landing has been counted, so the step of the fourth landing is
        // exempt and a burst at any earlier one fails.
        if (landings < 4) {
            EXPECT_FALSE(m->hasBurst());
        }
    }
    EXPECT_TRUE(m->hasBurst());
    EXPECT_EQ(landings, 4);
    EXPECT_TRUE(level->enemyList().empty());
    ASSERT_EQ(level->explosionList().size(), 1u);
    EXPECT_EQ(level->explosionList()[0]->name, "Explosion");
}

TEST_F(EnemyTest, AMeteorRollingIntoAWallTurnsBack) {
    // The wall covers x 400 to 420 and y 200 to 300, 20 to the right of the meteor's starting
    // point.
    world(590, FEET, {{400, 200, 20, 100}});
    auto m = spawn<Meteor>(380);
    m->setVtx(150);
    m->setDir(Mass::RIGHT);
    double vtx = 150;
    for (int i = 0; i < 60 && vtx > 0; ++i) {
        step();
        vtx = m->getVtx();
    }
    EXPECT_LT(vtx, 0);
    EXPECT_EQ(m->getDir(), Mass::LEFT);
    // At least one bounce has been used up by the time it has turned.
    EXPECT_LT(m->bouncesLeft(), Meteor::MAX_BOUNCE);
}

TEST_F(EnemyTest, AMeteorBurstsOnceAtTheFirstTouch) {
    world(590, FEET);
    auto m = spawn<Meteor>(300);
    step();
    // Two touches and a shot follow each other with no step between them. The burst and the
    // removal from the enemy list therefore happen inside the calls, and the later calls must find
    // the meteor spent, or there would be more than one explosion.
    m->touchHero();
    m->touchHero();
    Shot s(level.get(), 0.5, 100, m->y);
    m->hit(s);
    EXPECT_TRUE(m->hasBurst());
    EXPECT_TRUE(level->enemyList().empty());
    EXPECT_EQ(level->explosionList().size(), 1u);
}

}  // namespace enemytest
