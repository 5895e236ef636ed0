/*
 * Feeds clock readings to a level's measureFrame() and checks the step it derives, both in the
 * level's own fields and in the global World::step. The first reading just sets the reference, so
 * a step needs two calls. World::step outlives the level, which is why the fixture zeroes it.
 */
#include "game/World.h"
#include "level/MainGame.h"
#include "support/RuntimeFixture.h"

namespace {
// The frame clock is the level's own; a bare level is enough to drive it.
using TestLevel = MainGame;
}  // namespace

class WorldTest : public RuntimeTest {
protected:
    void TearDown() override {
        World::step = 0;
        RuntimeTest::TearDown();
    }
};

TEST_F(WorldTest, FirstFrameHasNoStepThenStepsFollowTheClock) {
    TestLevel level;
    level.measureFrame(1000.4);
    EXPECT_EQ(level.timePassed, 0);
    EXPECT_EQ(World::step, 0);
    level.measureFrame(1017.2);
    EXPECT_EQ(level.timePassed, 17);
    EXPECT_EQ(World::step, 17);
    EXPECT_DOUBLE_EQ(level.dTime, 0.017);
}

TEST_F(WorldTest, AStallCountsAsTheLongestStep) {
    TestLevel level;
    level.measureFrame(500);
    level.measureFrame(3500);
    EXPECT_EQ(level.timePassed, World::MAX_STEP);
    EXPECT_DOUBLE_EQ(level.dTime, 0.067);
    // Measured from 3500, not from 500 plus the capped 67 ms, so the lost time is not made up
    // later.
    level.measureFrame(3510);  // the clock reading was still taken
    EXPECT_EQ(level.timePassed, 10);
}

TEST_F(WorldTest, WholeMillisecondStepsAddUpToTheVirtualClock) {
    TestLevel level;
    R().clock().reset(1000);
    level.measureFrame(R().clock().now());
    int total = 0;
    for (int i = 0; i < 60; ++i) {
        R().frame();
        level.measureFrame(R().clock().now());
        EXPECT_TRUE(level.timePassed == 16 || level.timePassed == 17);
        total += level.timePassed;
    }
    // Rounding 16.67 ms afresh on each frame would add up to 60 x 17 = 1020, so fractions have to
    // carry over.
    EXPECT_NEAR(total, 1000, 1);
}
