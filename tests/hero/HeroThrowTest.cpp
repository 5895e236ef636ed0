/*
 * Has the hero throw stones and fireballs and follows the shots until the level drops them.
 * attack() and attackFireBall() start the gesture at once, but the shot is created by a delayed
 * call, so tests use waitForShot() to run frames until it appears in the level's list. follow()
 * then plays the flight and records the landing and the hop. The fixture's listeners remove
 * exploded shots and finished explosions, since this level does not start running by itself.
 */
#include <algorithm>
#include <cmath>

#include "HeroFixture.h"
#include "game/bullets/FireBall.h"
#include "game/bullets/Stone.h"
#include "game/item/Explosion1.h"
#include "game/item/Splinter.h"

namespace {
// Follows one shot of the hero until the level takes it away.
struct Flight {
    int frames = 0;  // frames the shot was in play
    double endX = 0;  // where it was last seen
    // Stays -1 if the shot never lands.
    int firstTouch = -1;  // frame of its first landing on the floor
    double firstTouchX = 0;
    // y grows downwards, so the highest point is the smallest y, and the huge start value lets the
    // first reading win.
    double hopTop = 1e9;  // highest point after the first landing
};
}  // namespace

class HeroThrowTest : public HeroTest {
protected:
    // Ten frames are about 167 ms, enough for the 100 ms delay. Gives the newest shot, or null if
    // none came, so callers assert on the result first.
    std::shared_ptr<Bullet> waitForShot() {
        for (int i = 0; i < 10 && level->heroBulletList().empty(); ++i) frame();
        return level->heroBulletList().empty() ? nullptr : level->heroBulletList().back();
    }
    // The caller's shared pointer keeps the shot readable after the level has removed it, which
    // matters for endX because it is read after the frame that may end the flight.
    Flight follow(const std::shared_ptr<Bullet>& shot, int maxFrames) {
        Flight f;
        double prevVt = shot->getVt();
        const auto& shots = level->heroBulletList();
        while (f.frames < maxFrames && std::find(shots.begin(), shots.end(), shot) != shots.end()) {
            frame();
            ++f.frames;
            f.endX = shot->x;
            // A landing is seen as a falling speed that has become zero or negative within one
            // frame. The touching frame itself does not count towards hopTop.
            if (f.firstTouch < 0 && prevVt > 0 && shot->getVt() <= 0) {
                f.firstTouch = f.frames;
                f.firstTouchX = shot->x;
            } else if (f.firstTouch >= 0) {
                f.hopTop = std::min(f.hopTop, shot->y);
            }
            prevVt = shot->getVt();
        }
        return f;
    }
};

TEST_F(HeroThrowTest, AStoneLeavesTheHand100MsIntoTheGesture) {
    const size_t throws = sound->playCount("throw");
    hero->attack();
    EXPECT_EQ(hero->getState(), Tezrin::ATTACK);
    EXPECT_EQ(hero->currentFrame(), 19);
    EXPECT_EQ(sound->playCount("throw"), throws + 1);
    // Whole frames are run, so this is five of them, about 83 ms, still before the release.
    runFor(80);
    EXPECT_TRUE(level->heroBulletList().empty());
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    EXPECT_NE(dynamic_cast<Stone*>(shot.get()), nullptr);
    EXPECT_EQ(shot->getDir(), Mass::RIGHT);
}

TEST_F(HeroThrowTest, StartPointIs45AboveTheFeetOr25Crouched) {
    struct Case {
        bool crouched, left, fire;
        double above;
    } cases[] = {{false, false, false, 45}, {true, false, false, 25}, {false, true, true, 45}, {true, true, true, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "crouched " << c.crouched << " left " << c.left << " fireball " << c.fire);
        hold(c.left, false, c.crouched);
        // The pose and the facing come from the input during a frame, so one must pass before the
        // shot is built from the hero. These shots are built directly and not handed to the level,
        // so nothing moves them before the checks.
        frame();
        std::shared_ptr<Bullet> shot;
        if (c.fire)
            shot = std::make_shared<FireBall>(level.get(), *hero);
        else
            shot = std::make_shared<Stone>(level.get(), *hero);
        EXPECT_DOUBLE_EQ(shot->y, hero->y - c.above);
        EXPECT_DOUBLE_EQ(shot->x, hero->x);
        EXPECT_EQ(shot->getDir(), c.left ? Mass::LEFT : Mass::RIGHT);
        hold(false, false, false);
        frame();
    }
}

TEST_F(HeroThrowTest, ACrouchedFireballFromTheKeyStarts25AboveTheFeet) {
    hold(false, false, true);
    frame();
    hero->attackFireBall();
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    EXPECT_NE(dynamic_cast<FireBall*>(shot.get()), nullptr);
    // Created by the delayed call, before this frame's move.
    EXPECT_NEAR(hero->y - shot->y, 25, 0.5);
}

TEST_F(HeroThrowTest, AStoneBreaksOnTheFloorAndLeavesSplinters) {
    const double x0 = hero->x;
    hero->attack();
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    const size_t booms = sound->playCount("boom_stone");
    const Flight f = follow(shot, 200);
    // Its bottom edge, 5 below the centre, meets the floor 40 units below the start.
    EXPECT_NEAR(f.frames, 38, 1);
    // 221 units in 38 frames is about 350 units a second.
    EXPECT_NEAR(f.endX - x0, 221, 6);
    EXPECT_EQ(sound->playCount("boom_stone"), booms + 1);
    // The shot must be gone from the display as well as from the list of shots.
    EXPECT_EQ(shot->parent(), nullptr);
    int splinters = 0;
    for (int i = 0; i < level->numChildren(); ++i)
        if (dynamic_cast<item::Splinter*>(level->getChildAt(i))) ++splinters;
    EXPECT_EQ(splinters, 1);
}

TEST_F(HeroThrowTest, AStoneSpinsTwentyDegreesAFrameTheWayItFlies) {
    hold(true, false);
    frame();
    // Releasing the key keeps the facing, so the stone flies left and turns 3 x -20 = -60 degrees.
    hold(false, false);
    hero->attack();
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    const double r0 = shot->rotation;
    frames(3);
    EXPECT_NEAR(shot->rotation - r0, -60, 1e-9);
}

TEST_F(HeroThrowTest, AFireballSpeedsTo350ThenSkimsAndHops12Point5High) {
    // Near the world's left end the window shows the whole flight.
    hero->x = hero->nextX = 50;
    frames(2);
    const double x0 = hero->x;
    hero->attackFireBall();
    EXPECT_EQ(hero->getFireBalls(), 14);
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    // Made by the delayed call and moved once in the same frame.
    EXPECT_DOUBLE_EQ(shot->getVtx(), 300);
    frame();
    // The speed grows by 50 in this frame, from 300 to 350.
    EXPECT_DOUBLE_EQ(shot->getVtx(), 350);
    const Flight f = follow(shot, 120);
    ASSERT_GE(f.firstTouch, 0);
    // Its bottom edge meets the floor 40 units below the start: about 0.9 s and 314 units on.
    EXPECT_NEAR(f.firstTouch + 2, 54, 1) << "frames since the shot was made";
    EXPECT_NEAR(f.firstTouchX - x0, 314, 6);
    // y is the centre of the ball, so at rest it lies half a body height above the floor.
    const double restY = GROUND - FireBall::BODY_H / 2;
    EXPECT_NEAR(restY - f.hopTop, 12.5, 1);
}

TEST_F(HeroThrowTest, AFireballBurstTakesTheFireballsPlaceAndGoesAfterItsPictures) {
    hero->attackFireBall();
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    frame();
    const size_t booms = sound->playCount("boom_fireball");
    shot->explode();
    EXPECT_EQ(sound->playCount("boom_fireball"), booms + 1);
    ASSERT_EQ(level->otherItems().size(), 1u);
    // A raw pointer into the level's list, to be used before runFor() below lets the burst be
    // removed.
    auto* burst = dynamic_cast<Explosion1*>(level->otherItems()[0].get());
    ASSERT_NE(burst, nullptr);
    EXPECT_DOUBLE_EQ(burst->x, shot->x);
    EXPECT_DOUBLE_EQ(burst->y, shot->y);
    EXPECT_EQ(burst->currentFrame(), 3);
    runFor(500);
    EXPECT_TRUE(level->otherItems().empty());
}

TEST_F(HeroThrowTest, TheGestureLocksTheHeroFor360Ms) {
    hero->attack();
    // 300 and then 400 ms lie on either side of the 360 ms lock.
    runFor(300);
    EXPECT_EQ(hero->getState(), Tezrin::ATTACK);
    EXPECT_TRUE(hero->lockState);
    EXPECT_EQ(hero->currentFrame(), 22);
    runFor(100);
    EXPECT_FALSE(hero->lockState);
    EXPECT_EQ(hero->getState(), Tezrin::NORMAL);
}

TEST_F(HeroThrowTest, NoThrowDuringTheGestureAndNoFireballWithoutSupply) {
    hero->attackFireBall();
    const size_t throws = sound->playCount("throw");
    hero->attack();
    hero->attackFireBall();
    EXPECT_EQ(sound->playCount("throw"), throws);
    // The supply was 15 and went down by one when the gesture began. The refused calls cost
    // nothing.
    EXPECT_EQ(hero->getFireBalls(), 14);
    runFor(500);
    EXPECT_EQ(level->heroBulletList().size(), 1u);

    // The gesture ended during the 500 ms above, so the refusal here comes from the empty supply
    // and not from the lock.
    hero->setFireBalls(0);
    hero->attackFireBall();
    EXPECT_EQ(sound->playCount("throw"), throws);
    EXPECT_NE(hero->getState(), Tezrin::ATTACK);
}

TEST_F(HeroThrowTest, AShotLeavingTheWindowEndsSilently) {
    hero->attack();
    auto shot = waitForShot();
    ASSERT_TRUE(shot);
    // Both y and nextY are set so that the two agree, and the strong upward speed keeps the shot
    // above the window in the next frame.
    shot->y = shot->nextY = -100;
    shot->setVt(-1000);
    const size_t booms = sound->playCount("boom_stone");
    frame();
    EXPECT_TRUE(level->heroBulletList().empty());
    EXPECT_TRUE(shot->noExplosion);
    EXPECT_EQ(sound->playCount("boom_stone"), booms);
}
