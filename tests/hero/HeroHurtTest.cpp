/*
 * Lets sources of damage touch the hero and follows what comes after: the push, the hurt period,
 * the shield, the meter and death. Most tests call touch(), which goes straight to touchEnemy()
 * without any collision search, and then run the virtual clock past or just short of a limit. A
 * shielded hero ignores contacts, so a test that needs a second hit must first wait out the three
 * seconds. The fixture's death callback counts into deaths.
 */
#include "HeroFixture.h"
#include "game/bullets/BazzokaBullet.h"

class HeroHurtTest : public HeroTest {
protected:
    // One contact from a source standing at dx from the hero.
    void touch(double dx, int damage = 1, bool burn = false) {
        // The source is not added to the level, so one call is exactly one contact and later
        // frames cannot repeat it.
        auto src = std::make_shared<FakeHurt>(hero->x + dx, damage);
        hero->touchEnemy(*src, burn);
    }
};

TEST_F(HeroHurtTest, ContactFromTheRightPushesLeftAt500AndFallsOffBy0Point8) {
    const size_t hurts = sound->playCount("hurt");
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 4);
    EXPECT_DOUBLE_EQ(hero->getVtx(), -500);
    EXPECT_EQ(hero->scaleX, 1) << "faces the source";
    EXPECT_EQ(hero->getState(), Tezrin::ATTACKED);
    EXPECT_EQ(hero->currentFrame(), 23);
    EXPECT_TRUE(hero->hurting());
    EXPECT_TRUE(hero->isShielded());
    EXPECT_EQ(sound->playCount("hurt"), hurts + 1);
    frame();
    // Friction takes a fifth off per frame: 500 x 0.8 = 400, then 400 x 0.8 = 320.
    EXPECT_DOUBLE_EQ(hero->getVtx(), -400);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), -320);
}

TEST_F(HeroHurtTest, ContactFromTheLeftOrTheSamePlace) {
    touch(-10);
    EXPECT_DOUBLE_EQ(hero->getVtx(), 500);
    EXPECT_EQ(hero->scaleX, -1);
    EXPECT_EQ(hero->healthMeter().scaleX, -1);
    // Outlasts the shield from the first hit, which would otherwise swallow the second.
    runFor(3100);
    touch(0);
    EXPECT_DOUBLE_EQ(hero->getVtx(), -500) << "at equal x the push is to the left";
    EXPECT_EQ(hero->scaleX, 1);
}

TEST_F(HeroHurtTest, InTheAirTheKnockBackIs150AndKeptUntilLanding) {
    hero->jump();
    frames(3);
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getVtx(), -150);
    frames(5);
    EXPECT_TRUE(hero->isOnAir());
    EXPECT_DOUBLE_EQ(hero->getVtx(), -150);
}

TEST_F(HeroHurtTest, TheHurtPeriodIgnoresSteeringAndEndsAfter500Ms) {
    touch(+10);
    hold(false, true);
    frames(3);
    EXPECT_LT(hero->getVtx(), 0) << "steering is ignored while hurt";
    // With the three frames above this is about 450 ms after the hit, still inside the hurt
    // period. The next 100 ms pass its end at 500.
    runFor(400);
    EXPECT_TRUE(hero->hurting());
    runFor(100);
    EXPECT_FALSE(hero->hurting());
    EXPECT_DOUBLE_EQ(hero->getFriction(), 0);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 100);
    EXPECT_EQ(hero->getState(), Tezrin::WALK);
}

TEST_F(HeroHurtTest, TheShieldHoldsThreeSecondsAndIsNotExtended) {
    touch(+10);
    runFor(1000);
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 4) << "ignored under the shield";
    // Now 2900 ms after the first hit. Had the contact at 1000 ms restarted the shield, it would
    // last until 4000 and the check at 3050 would fail.
    runFor(1900);
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 4);
    EXPECT_TRUE(hero->isShielded());
    runFor(150);
    EXPECT_FALSE(hero->isShielded());
    EXPECT_DOUBLE_EQ(hero->img->alpha, 1);
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 3);
}

TEST_F(HeroHurtTest, TheShieldBlinksThePictureButNotTheMeter) {
    touch(+10);
    bool dim = false, bright = false;
    for (int i = 0; i < 20; ++i) {
        frame();
        // The blink works on img, not on the hero himself, whose alpha would dim his other
        // children too.
        dim = dim || hero->img->alpha == Tezrin::BLINK_ALPHA;
        bright = bright || hero->img->alpha == 1;
    }
    EXPECT_TRUE(dim);
    EXPECT_TRUE(bright);
    EXPECT_DOUBLE_EQ(hero->alpha, 1);
}

TEST_F(HeroHurtTest, FiveHitsLeaveHealthZeroAndTheSixthKills) {
    for (int i = 0; i < 5; ++i) {
        touch(+10);
        runFor(3100);
    }
    // Zero health is still alive. A life is lost by the hit that arrives when nothing is left.
    EXPECT_DOUBLE_EQ(hero->getHealth(), 0);
    EXPECT_EQ(hero->getLives(), 3);
    EXPECT_EQ(deaths, 0);
    touch(+10);
    EXPECT_EQ(hero->getLives(), 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hero->getState(), Tezrin::DIE);
    EXPECT_EQ(hero->currentFrame(), 23);
    EXPECT_FALSE(hero->hurting()) << "no hurt period after death";
    hero->intro();
    hold(false, true);
    frames(3);
    EXPECT_EQ(hero->getState(), Tezrin::DIE) << "death is final";
}

TEST_F(HeroHurtTest, AFireKillsAtOnceUnlessShielded) {
    touch(+10);
    runFor(1000);
    touch(+5, 20, true);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 4);
    EXPECT_EQ(deaths, 0);
    // 1000 + 2100 = 3100 ms after the first hit, so the same fire now gets through.
    runFor(2100);
    touch(+5, 20, true);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hero->getLives(), 2);
    EXPECT_EQ(hero->getState(), Tezrin::BURNT);
    EXPECT_EQ(hero->currentFrame(), 24);
}

TEST_F(HeroHurtTest, DeathDuringAThrowStillShowsTheDeathPicture) {
    hero->attack();
    frame();
    // A gesture in progress locks the state, and death has to break that lock or the throwing
    // picture would stay.
    ASSERT_TRUE(hero->lockState);
    touch(+5, 20, true);
    EXPECT_EQ(hero->getState(), Tezrin::BURNT);
    EXPECT_EQ(hero->currentFrame(), 24);
}

TEST_F(HeroHurtTest, ARocketAlwaysBurns) {
    auto rocket = std::make_shared<BazzokaBullet>(level.get());
    rocket->x = hero->x + 10;
    hero->touchEnemy(*rocket);
    EXPECT_EQ(hero->getState(), Tezrin::BURNT);
    EXPECT_EQ(hero->currentFrame(), 24);
    // One point of damage from 5, and the hurt period runs, so BURNT alone does not mean that the
    // hero is dead.
    EXPECT_DOUBLE_EQ(hero->getHealth(), 4);
    EXPECT_TRUE(hero->hurting());
}

TEST_F(HeroHurtTest, AttachingRaisesTheShieldForThreeSeconds) {
    stage().addChild(hero);
    EXPECT_TRUE(hero->isShielded());
    // Stays just under three seconds after attaching. The further 200 ms bring it to 3100.
    runFor(2900);
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 5);
    runFor(200);
    EXPECT_FALSE(hero->isShielded());
    touch(+10);
    EXPECT_DOUBLE_EQ(hero->getHealth(), 4);
}

TEST_F(HeroHurtTest, TheMeterIsAlwaysShownLightsUpAtAHitAndSlidesToTheNewHealth) {
    auto& meter = hero->healthMeter();
    EXPECT_DOUBLE_EQ(meter.alpha, HealthMeter::SHOWN_ALPHA);
    touch(+10);
    // The target changes at once, while the bar itself slides and is checked 1600 ms after the
    // hit. By 2200 ms the meter has dimmed again.
    EXPECT_DOUBLE_EQ(meter.targetWidth(), 4.0 / 5 * HealthMeter::BAR_WIDTH);
    runFor(1000);
    EXPECT_NEAR(meter.alpha, HealthMeter::LIT_ALPHA, 0.01);
    runFor(600);
    EXPECT_NEAR(meter.bar()->width(), 4.0 / 5 * HealthMeter::BAR_WIDTH, 0.1);
    runFor(600);
    EXPECT_NEAR(meter.alpha, HealthMeter::SHOWN_ALPHA, 0.01);
    runFor(5000);
    EXPECT_NEAR(meter.alpha, HealthMeter::SHOWN_ALPHA, 0.01);  // it never fades away
}
