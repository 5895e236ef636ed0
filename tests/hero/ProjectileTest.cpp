/*
 * Flies enemy shots and their after-effects in a test level and checks speed, life span and what
 * they leave behind. Shots go through addEnemyBullet, and their end is seen in the level's bullet
 * list or in a missing parent. Effects are found among the level's children or temporary items.
 * Where an effect's clock depends on the display tree, the test puts the level on the stage first
 * and takes it off at the end.
 */
#include <cmath>

#include "HeroFixture.h"
#include "game/bullets/BazzokaBullet.h"
#include "game/bullets/Bullet2.h"
#include "game/bullets/GuleBullet.h"
#include "game/bullets/Knife.h"
#include "game/item/Explosion.h"
#include "game/item/Plop2.h"
#include "game/item/Smoke.h"
#include "game/item/Splinter.h"

class ProjectileTest : public HeroTest {
protected:
    // Counts direct children only. The dynamic_cast also accepts types derived from T.
    template <class T>
    int childrenOf() const {
        int n = 0;
        for (int i = 0; i < level->numChildren(); ++i)
            if (dynamic_cast<T*>(level->getChildAt(i))) ++n;
        return n;
    }
    // An enemy shot in flight, well away from the hero.
    template <class T>
    std::shared_ptr<T> enemyShot(double px, double py) {
        // T must be constructible from the level pointer. GuleBullet is not made that way here, so
        // its test builds the shot itself.
        auto b = std::make_shared<T>(level.get());
        level->addEnemyBullet(b, px, py);
        return b;
    }
};

// The speed of 150 is split at 30 degrees: 150 x cos 30 = 129.9 across and 150 x sin 30 = 75 up,
// negative because y grows downwards.
TEST_F(ProjectileTest, ARocketAt150FliesAt129Point9AndStartsRisingAt75) {
    auto rocket = std::make_shared<BazzokaBullet>(level.get());
    rocket->setV(150, BazzokaBullet::LAUNCH_ANGLE);
    EXPECT_NEAR(rocket->getVt(), -75, 1e-9);
    rocket->setDir(Mass::LEFT);
    EXPECT_EQ(rocket->scaleX, -1);
    level->addEnemyBullet(rocket, 500, 200);
    frames(3);
    EXPECT_NEAR(rocket->getVtx(), -129.9, 0.05);
}

TEST_F(ProjectileTest, ARocketTrailsSmokeEvery75MsExceptWhilePaused) {
    stage().addChild(level);  // the smoke timer runs while the rocket is on the display tree
    auto rocket = enemyShot<BazzokaBullet>(500, 100);
    runFor(300);
    const int puffs = childrenOf<Smoke>();
    // 300 ms at one puff every 75 ms makes four. Three is accepted too, as the timer need not line
    // up with the frames.
    EXPECT_GE(puffs, 3);
    EXPECT_LE(puffs, 4);
    World::mode = World::PAUSE;
    runFor(300);
    EXPECT_EQ(childrenOf<Smoke>(), puffs);
    World::mode = World::PLAY;
    level->removeChild(rocket.get());
    // Puffs already in the air may fade out meanwhile, so the count may fall but must not rise.
    const int left = childrenOf<Smoke>();
    runFor(300);
    EXPECT_LE(childrenOf<Smoke>(), left) << "no puffs once the rocket left";
    stage().removeChild(level.get());
}

TEST_F(ProjectileTest, ARocketBurstsOnTheFloorWithAnExplosionThatHurtsNobody) {
    auto rocket = enemyShot<BazzokaBullet>(600, GROUND - 20);
    rocket->setV(150, 0);
    rocket->setDir(Mass::LEFT);
    runFor(2000);
    EXPECT_EQ(rocket->parent(), nullptr);
    EXPECT_EQ(childrenOf<game::Explosion>(), 1);
    // The blast is a child of the level for show only; it is not entered in the list of
    // explosions.
    EXPECT_TRUE(level->explosionList().empty());
}

TEST_F(ProjectileTest, AKnifeEndsSilentlyAndIsDroppedFarBeyondTheWindow) {
    auto knife = enemyShot<Knife>(500, 200);
    knife->explode();
    EXPECT_TRUE(knife->noExplosion);
    EXPECT_TRUE(level->bulletList().empty());

    auto far = enemyShot<Knife>(600 + 300, 200);
    far->setV(150, 0);
    far->setDir(Mass::RIGHT);
    frame();
    EXPECT_EQ(level->bulletList().size(), 1u) << "within half a window beyond the edge";
    // Both coordinates are set so that the next frame does not start from the old position. 300
    // beyond the edge at 600 is kept and 330 is dropped, so the limit lies between them.
    far->x = far->nextX = 600 + 330;
    frame();
    EXPECT_TRUE(level->bulletList().empty());
}

TEST_F(ProjectileTest, ABallLeavesOneSplashThatPlaysFivePicturesAndGoes) {
    stage().addChild(level);  // a splash starts when it joins the display tree
    auto ball = enemyShot<Bullet2>(hero->x + 5, hero->y - 20);
    ball->setDir(Mass::LEFT);
    ball->explode();
    // The second call must change nothing, so a single splash is expected below.
    ball->explode();
    ASSERT_EQ(level->tmpItems().size(), 1u);
    // Held here: the level lets go of the splash when it ends, and the loop still reads it then.
    auto held = level->tmpItems()[0];
    auto* splash = dynamic_cast<Plop2*>(held.get());
    ASSERT_NE(splash, nullptr);
    EXPECT_DOUBLE_EQ(splash->y, ball->y + 5);
    // The first picture is already showing, so counting starts at 1 and each change adds one. The
    // limit of 30 frames ends the loop even if the splash never does.
    int pictures = 1, last = splash->currentFrame();
    for (int i = 0; i < 30 && !level->tmpItems().empty(); ++i) {
        frame();
        if (splash->currentFrame() != last) ++pictures;
        last = splash->currentFrame();
    }
    EXPECT_EQ(pictures, 5);
    EXPECT_TRUE(level->tmpItems().empty());
    stage().removeChild(level.get());
}

TEST_F(ProjectileTest, ABallLeavesUpwardsAndRollsTheWayItIsSent) {
    auto ball = enemyShot<Bullet2>(800, GROUND - 10);
    ball->setDir(Mass::RIGHT);
    ball->jump();
    EXPECT_DOUBLE_EQ(ball->getVt(), -200);
    // Sent to the right, the ball plays its pictures in descending order.
    EXPECT_EQ(ball->frameList, (std::vector<int>{4, 3, 2, 1}));
    frames(10);
    EXPECT_DOUBLE_EQ(ball->getVtx(), 100);
}

TEST_F(ProjectileTest, AGuleBulletStopsFadesAndReportsAfter600Ms) {
    auto blob = std::make_shared<GuleBullet>();
    level->addEnemyBullet(blob, 800, 200);
    blob->setDir(Mass::LEFT);
    EXPECT_EQ(blob->scaleX, -1);
    frame();
    blob->explode();
    EXPECT_EQ(blob->currentFrame(), 4);
    // Without a hit box the blob can touch nobody, although it stays in the bullet list until its
    // fade is over.
    EXPECT_EQ(MainGame::hitBox(*blob), std::nullopt);
    EXPECT_EQ(level->bulletList().size(), 1u) << "still fading";
    runFor(500);
    EXPECT_EQ(level->bulletList().size(), 1u);
    EXPECT_DOUBLE_EQ(blob->getVtx(), 0);
    runFor(200);
    EXPECT_TRUE(level->bulletList().empty());
    // The test's own pointer keeps the blob alive after the level has dropped it.
    EXPECT_NEAR(blob->alpha, 0, 1e-9);
}

TEST_F(ProjectileTest, AnExplosionsAreaGrowsTo50AndShrinksAndItEndsAt1Point84s) {
    auto blast = std::make_shared<game::Explosion>();
    blast->x = 700;
    blast->y = 200;
    int removed = 0;
    level->on(game::Explosion::REMOVE_EXPLOSION, [&](rt::Event&) { ++removed; });
    const size_t booms = sound->playCount("explosion");
    stage().addChild(level);
    // The level is already on the stage, so adding the blast starts it at once and its sound is
    // counted without a frame.
    level->addChild(blast);
    EXPECT_EQ(sound->playCount("explosion"), booms + 1);
    runFor(800);
    auto area = MainGame::hitBox(*blast);
    ASSERT_TRUE(area);
    // The width is twice the radius, so a radius of 50 gives 100. The later checks at 1800 and
    // 1900 ms enclose the end at 1.84 s.
    EXPECT_NEAR(area->width, 100, 2);
    runFor(700);
    area = MainGame::hitBox(*blast);
    ASSERT_TRUE(area);
    EXPECT_LT(area->width, 20);
    runFor(300);
    EXPECT_EQ(removed, 0);
    runFor(100);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(blast->parent(), nullptr);
    stage().removeChild(level.get());
}

TEST_F(ProjectileTest, SplintersFlyAndTakeThemselvesAway) {
    auto chips = std::make_shared<item::Splinter>();
    EXPECT_EQ(chips->numChildren(), 5);
    level->addChild(chips);
    runFor(1400);
    EXPECT_EQ(chips->parent(), level.get());
    for (int i = 0; i < chips->numChildren(); ++i) {
        const auto* c = chips->getChildAt(i);
        // Each chip lies between 10 and 40 from the centre after 1.4 s; the extra 0.1 allows for
        // rounding.
        const double d = std::hypot(c->x, c->y);
        EXPECT_GE(d, 9.9);
        EXPECT_LE(d, 40.1);
    }
    runFor(200);
    EXPECT_EQ(chips->parent(), nullptr);
}

TEST_F(ProjectileTest, ASmokePuffRisesAndFadesAndHaltsWhilePaused) {
    stage().addChild(level);
    auto puff = std::make_shared<Smoke>(level.get());
    level->addAcc(puff, 100, 100);
    EXPECT_NEAR(puff->x, 100, 3);
    // The start may be scattered by up to 3, so the changes are measured from the real values: 1
    // up and 0.05 fainter per frame.
    const double y0 = puff->y, a0 = puff->alpha;
    frames(2);
    EXPECT_NEAR(puff->y, y0 - 2, 1e-9);
    EXPECT_NEAR(puff->alpha, a0 - 0.1, 1e-9);
    World::mode = World::HELP;
    frames(5);
    EXPECT_NEAR(puff->y, y0 - 2, 1e-9);
    World::mode = World::PLAY;
    // With the first two that makes 22 frames, and 22 x 0.05 = 1.1 is enough to use up even a full
    // alpha of 1.
    frames(20);
    EXPECT_EQ(puff->parent(), nullptr);
    stage().removeChild(level.get());
}
