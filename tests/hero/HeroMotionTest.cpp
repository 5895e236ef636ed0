/*
 * Steers the real hero over the flat floor and checks how he walks, jumps, crouches, collects
 * things and changes pictures. hold() only stores the input, so its effect shows after the next
 * frame(), whereas jump() and intro() act on the hero at once. The fixture has already let him
 * settle, so a test starts with him standing at rest. y grows downwards and is measured at the
 * feet, so heights are written as feet() minus something.
 */
#include <algorithm>
#include <cmath>

#include "HeroFixture.h"

TEST_F(HeroTest, StandsOnTheFloorAfterSettling) {
    EXPECT_FALSE(hero->isOnAir());
    EXPECT_EQ(hero->getState(), Tezrin::NORMAL);
    EXPECT_EQ(hero->currentFrame(), 1);
    EXPECT_NEAR(feet(), GROUND, 0.2);
}

TEST_F(HeroTest, ReachesFullSpeedInTheFirstFrameAndStopsInOne) {
    hold(false, true);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 100);
    EXPECT_EQ(hero->getState(), Tezrin::WALK);
    // Taken after the first frame, so the 60 frames that follow are one full second at top speed.
    const double x0 = hero->x;
    frames(60);
    EXPECT_NEAR(hero->x - x0, 100, 2);  // one second at 100 units/s
    hold(false, false);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 0);
    EXPECT_EQ(hero->getState(), Tezrin::NORMAL);
}

TEST_F(HeroTest, LeftFacesLeftAndMirrorsTheMeterBack) {
    hold(true, false);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), -100);
    EXPECT_EQ(hero->scaleX, -1);
    EXPECT_EQ(hero->healthMeter().scaleX, -1);
    hold(false, false);
    frame();
    EXPECT_EQ(hero->scaleX, -1) << "no direction keeps the facing";
    hold(false, true);
    frame();
    EXPECT_EQ(hero->scaleX, 1);
    EXPECT_EQ(hero->healthMeter().scaleX, 1);
}

TEST_F(HeroTest, LeftWinsWhenBothDirectionsAreHeld) {
    hold(true, true);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), -100);
}

TEST_F(HeroTest, AJumpRisesAbout119Point6AndShowsItsPictures) {
    const double start = feet();
    hero->jump();
    EXPECT_DOUBLE_EQ(hero->getVt(), -350);
    double top = start;
    bool sawJump = false, sawFall = false;
    // The first two frames run without asking isOnAir(), and the limit of 120 frames keeps a hero
    // who never lands from hanging the test. A flight lasts about 2 x 350 / 500 = 1.4 s, or 84
    // frames.
    for (int i = 0; i < 120 && (i < 2 || hero->isOnAir()); ++i) {
        frame();
        top = std::min(top, feet());
        if (hero->getState() == Tezrin::JUMP) sawJump = hero->currentFrame() == 10;
        if (hero->getState() == Tezrin::FALL) sawFall = hero->currentFrame() == 11;
    }
    // The smooth curve gives 350 x 350 / (2 x 500) = 122.5. Gravity is applied before the move in
    // each frame, which costs about half a frame of the take-off speed, 350 / 120 = 2.9, and
    // leaves 119.6.
    EXPECT_NEAR(start - top, 119.6, 0.5);
    EXPECT_TRUE(sawJump);
    EXPECT_TRUE(sawFall);
    EXPECT_FALSE(hero->isOnAir());
    EXPECT_EQ(hero->getState(), Tezrin::NORMAL);
}

TEST_F(HeroTest, AJumpInTheAirDoesNothing) {
    hero->jump();
    frames(3);
    const double vt = hero->getVt();
    hero->jump();
    EXPECT_DOUBLE_EQ(hero->getVt(), vt);
}

TEST_F(HeroTest, AirborneWithoutADirectionHalvesTheSpeedEveryFrame) {
    hold(false, true);
    frame();
    hero->jump();
    frame();
    // Leaving the ground with the direction still held keeps the full speed. The halving starts
    // once it is released.
    EXPECT_DOUBLE_EQ(hero->getVtx(), 100);
    hold(false, false);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 50);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 25);
}

TEST_F(HeroTest, CrouchingStopsTheHeroAndSwapsTheHitBox) {
    hold(false, true, true);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 0) << "cannot move while crouching";
    EXPECT_EQ(hero->getState(), Tezrin::DROOP);
    EXPECT_EQ(hero->currentFrame(), 12);
    EXPECT_EQ(hero->inner, hero->droopInner());
    auto box = MainGame::hitBox(*hero);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->width, 25, 1e-9);
    EXPECT_NEAR(feet() - box->bottom(), 9.6, 1e-9);
    // The crouched box spans 9.6 to 34.4 above the feet, while the standing one reaches 6.2 + 49.6
    // = 55.8. Something passing 45 above the feet therefore misses a crouching hero.
    EXPECT_NEAR(feet() - box->y, 34.4, 1e-9);
    hold(false, false, false);
    frame();
    EXPECT_EQ(hero->inner, hero->normalInner());
    EXPECT_EQ(hero->getState(), Tezrin::NORMAL);
}

TEST_F(HeroTest, StandingHitBoxIs25By49Point6From6Point2AboveTheFeet) {
    auto box = MainGame::hitBox(*hero);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->width, 25, 1e-9);
    EXPECT_NEAR(box->height, 49.6, 1e-9);
    EXPECT_NEAR(feet() - box->bottom(), 6.2, 1e-9);
    EXPECT_NEAR(box->x + box->width / 2, hero->x, 1e-9);
}

TEST_F(HeroTest, CrouchingInTheAirUsesTheLowBoxButNotThePicture) {
    hero->jump();
    frames(3);
    hold(false, false, true);
    frame();
    // The box follows the input even in the air, but the state and picture stay with the jump.
    // Code that needs the real hit area must look at inner, not at the state.
    EXPECT_EQ(hero->inner, hero->droopInner());
    EXPECT_NE(hero->getState(), Tezrin::DROOP);
    EXPECT_NE(hero->currentFrame(), 12);
}

TEST_F(HeroTest, WalkPicturesChangeEvery90MsOfGameTime) {
    hold(false, true);
    frame();
    ASSERT_EQ(hero->currentFrame(), 2);
    int changes = 0, last = 2;
    for (int i = 0; i < 60; ++i) {
        frame();
        if (hero->currentFrame() != last) ++changes;
        last = hero->currentFrame();
    }
    // Two updates a frame at 180 ms a picture: about 1000 / 90 changes in a second.
    EXPECT_GE(changes, 10);
    EXPECT_LE(changes, 12);
}

TEST_F(HeroTest, FootstepsSoundEvery300MsWhileWalking) {
    const size_t before = sound->playCount("footstep");
    hold(false, true);
    runFor(1000);
    const size_t steps = sound->playCount("footstep") - before;
    // 1000 / 300 is 3.3, so three or four steps fit, depending on when the first one falls.
    EXPECT_GE(steps, 3u);
    EXPECT_LE(steps, 4u);
    hold(false, false);
    // Counted before another frame runs, so even one late step after the release would fail the
    // test.
    const size_t stopped = sound->playCount("footstep");
    runFor(1000);
    EXPECT_EQ(sound->playCount("footstep"), stopped);
}

TEST_F(HeroTest, IntroWalksRightAt100ForOneSecondRefusingOtherStates) {
    hero->intro();
    EXPECT_EQ(hero->getState(), Tezrin::INTRO);
    const double x0 = hero->x;
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 100);
    hold(false, false, true);
    frame();
    EXPECT_EQ(hero->getState(), Tezrin::INTRO) << "crouching is refused during the intro";
    hold(false, false, false);
    // Together with the two frames above this is about 933 ms, just short of the one second. The
    // next 150 ms go past it.
    runFor(900);
    EXPECT_EQ(hero->getState(), Tezrin::INTRO);
    runFor(150);
    EXPECT_EQ(hero->getState(), Tezrin::NORMAL);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 0);
    EXPECT_NEAR(hero->x - x0, 100, 4);
}

TEST_F(HeroTest, CoinsAddHealthOnlyBelowTheMaximum) {
    hero->addCoin();
    EXPECT_EQ(hero->getCoins(), 1);
    // At full health the coin is still counted but adds no health. Below the maximum it is worth
    // 0.1, and larger gains stop at 5.
    EXPECT_DOUBLE_EQ(hero->getHealth(), 5);
    hero->addCoin(5);
    EXPECT_EQ(hero->getCoins(), 6);
    // The comma keeps the wait inside the loop body, so each hit falls after the previous shield
    // has ended: 5 - 3 = 2.
    for (int i = 0; i < 3; ++i) hero->touchEnemy(*std::make_shared<FakeHurt>(hero->x + 10)), runFor(3100);
    ASSERT_DOUBLE_EQ(hero->getHealth(), 2);
    hero->addCoin();
    EXPECT_NEAR(hero->getHealth(), 2.1, 1e-12);
    hero->addHealth(50);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 5);
}

TEST_F(HeroTest, ItemsAreHeldOnceAndForgottenWhenTheHeroLeaves) {
    hero->addItem("ExitKey");
    hero->addItem("ExitKey");
    hero->addItem("Lamp");
    EXPECT_EQ(hero->heldItems().size(), 2u);
    EXPECT_TRUE(hero->hasItem("Lamp"));
    // The hero has to be on the stage first, because leaving it is what clears the items.
    stage().addChild(hero);
    stage().removeChild(hero.get());
    EXPECT_TRUE(hero->heldItems().empty());
}
