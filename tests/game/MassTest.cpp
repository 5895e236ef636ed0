/*
 * Puts a single body into a chosen state, calls one or two of its motion methods, and compares
 * speed, position or picture with numbers worked out by hand. No level runs here: the frame time
 * is passed as an argument, while World::step is set by hand where the animation needs it. That
 * step and the debug switch are globals shared with other tests, so MassTest resets them before
 * and after. The parameterised classes derive from RuntimeTest directly and leave both alone.
 */
#include <cmath>

#include "BodyFixtures.h"
#include "data/GameFlags.h"
#include "game/World.h"
#include "support/RuntimeFixture.h"

using namespace rt;

class MassTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        World::step = 0;
        GameFlags::debug = false;
    }
    void TearDown() override {
        GameFlags::debug = false;
        World::step = 0;
        RuntimeTest::TearDown();
    }
};

TEST_F(MassTest, WalkingFromRestAcceleratesThroughFrictionToTheCap) {
    FixtureBody b;
    b.setDir(Mass::RIGHT);
    // One call adds 40 towards the direction, then multiplies by the friction 0.8: (0 + 40) x 0.8
    // = 32, (32 + 40) x 0.8 = 57.6. The fifth call would give 107.57, so the cap of 100 takes
    // over.
    const double expected[] = {32, 57.6, 78.08, 94.464, 100, 100, 100};
    for (double v : expected) {
        b.getNextX(1.0 / 60);
        EXPECT_NEAR(b.getVtx(), v, 1e-9);
    }
    b.setDir(Mass::LEFT);  // turning: speed falls through zero to the other cap
    b.moveX();
    // (100 - 40) x 0.8 = 48.
    EXPECT_NEAR(b.getVtx(), 48, 1e-9);
}

TEST_F(MassTest, StepCountsNotFrameTimeDriveTheAcceleration) {
    FixtureBody a, b;
    a.setDir(Mass::RIGHT);
    b.setDir(Mass::RIGHT);
    // Frame times of 1 ms and 67 ms give the same speed, because the gain is per call. A change in
    // the number of calls per second therefore changes how quickly a body gets going.
    a.getNextX(0.001);
    b.getNextX(0.067);
    EXPECT_DOUBLE_EQ(a.getVtx(), b.getVtx());
}

struct DeadZoneCase {
    double vtx;
    bool onAir;
    double expected;
};

class DeadZoneTest : public RuntimeTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DeadZoneTest, FrictionOnTheGroundAndTheDeadZone) {
    FixtureBody b;
    b.vtx = GetParam().vtx;
    b.onAir = GetParam().onAir;
    b.moveX();
    EXPECT_NEAR(b.getVtx(), GetParam().expected, 1e-9);
}

// No direction is set, so friction, dead zone and cap act alone. On the ground 12.5 x 0.8 = 10
// survives, while 9.9 in the air is zeroed without any friction. The cap also cuts a speed that
// was set from outside.
INSTANTIATE_TEST_SUITE_P(Speeds, DeadZoneTest,
                         ::testing::Values(DeadZoneCase{12, false, 0},  // 9.6 lies in the dead zone
                                           DeadZoneCase{-12, false, 0},
                                           DeadZoneCase{12.5, false, 10},  // exactly 10 is not inside it
                                           DeadZoneCase{12, true, 12},  // no friction in the air
                                           DeadZoneCase{9.9, true, 0}, DeadZoneCase{250, true, 100},
                                           DeadZoneCase{-250, true, -100}));

TEST_F(MassTest, FreeFallReachesTheCapAfterSixTenthsOfASecondAndStaysThere) {
    FixtureBody b;
    // Gravity adds 500 x 0.05 = 25 per call, so eleven calls give 275 and the twelfth lands
    // exactly on the cap of 300.
    for (int i = 1; i <= 11; ++i) b.getNextY(0.05);
    EXPECT_DOUBLE_EQ(b.getVt(), 275);
    b.getNextY(0.05);
    EXPECT_DOUBLE_EQ(b.getVt(), 300);
    b.y = 40;
    EXPECT_DOUBLE_EQ(b.getNextY(0.05), 40 + 300 * 0.05);
    EXPECT_DOUBLE_EQ(b.getVt(), 300);
}

TEST_F(MassTest, OnlyTheFallIsCapped) {
    FixtureBody b;
    // The rise is far beyond 300 in size, yet it loses just 500 x 0.01 = 5. Clamping both signs
    // would cut strong jumps short.
    b.setVt(-900);
    b.getNextY(0.01);
    EXPECT_DOUBLE_EQ(b.getVt(), -895);
}

TEST_F(MassTest, HorizontalProposalUsesTheSpeedAfterTheStepAndRecordsTheStart) {
    FixtureBody b;
    b.x = 100;
    b.setDir(Mass::RIGHT);
    EXPECT_DOUBLE_EQ(b.getNextX(0.5), 100 + 32 * 0.5);
    EXPECT_DOUBLE_EQ(b.prevX, 100);
}

TEST_F(MassTest, JumpOnlyFromTheGround) {
    FixtureBody b;
    b.jumpSpeed = 350;
    b.jump(0.5);
    EXPECT_DOUBLE_EQ(b.getVt(), -175);
    EXPECT_TRUE(b.isOnAir());
    // 20 is a value no jump here would produce, so finding it unchanged shows that the second call
    // was refused in the air.
    b.setVt(20);
    b.jump();
    EXPECT_DOUBLE_EQ(b.getVt(), 20);
    FixtureBody c;
    c.jump();
    EXPECT_DOUBLE_EQ(c.getVt(), -100);
}

struct LandingCase {
    double vt, bounceRatio, maxBounceSpeed, t;
    bool airborne;
    double vtAfter;
};

class LandingTest : public RuntimeTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ReboundIsABounceOnlyWhenFastForTheFrame) {
    const auto& c = GetParam();
    FixtureBody b;
    // fall() comes before the speed is set, so whatever it leaves in vt cannot reach landed().
    b.fall();
    b.vt = c.vt;
    b.bounceRatio = c.bounceRatio;
    b.maxBounceSpeed = c.maxBounceSpeed;
    b.landed(c.t);
    EXPECT_EQ(b.isOnAir(), c.airborne);
    EXPECT_NEAR(b.getVt(), c.vtAfter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Landings, LandingTest,
    ::testing::Values(LandingCase{300, 0, 100, 1.0 / 60, false, 0},  // no bounce ratio: always on the ground
                      LandingCase{95, 1, 50, 1.0 / 60, true, -50},  // bounce, capped
                      LandingCase{20, 0.5, 100, 1.0 / 60, false, 0},  // 10 is not above 600 x t
                      LandingCase{21, 0.5, 100, 1.0 / 60, true, -10.5},
                      LandingCase{40, 1, 100, 0.067, false, 0},  // 40.2 is the threshold at 67 ms
                      LandingCase{41, 1, 100, 0.067, true, -41},
                      LandingCase{0.2, 0.5, 100, 0, true, -0.1},  // frame time 0: any rebound bounces
                      LandingCase{0, 1, 100, 0, false, 0}));

TEST_F(MassTest, CeilingStopsTheRiseAndMovesTheProposalDown) {
    FixtureBody b;
    b.vt = -200;
    b.nextY = 50;
    b.hitCeil();
    EXPECT_DOUBLE_EQ(b.getVt(), 0);
    // y grows downwards, so the proposal moves one unit away from the ceiling.
    EXPECT_DOUBLE_EQ(b.nextY, 51);
}

struct FlipCase {
    const char* dir;
    bool reset;
    const char* dirAfter;
    double nudge;
    double vtxAfter;
};

class FlipTest : public RuntimeTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, TurnsMirrorsAndStepsBack) {
    const auto& c = GetParam();
    FixtureBody b;
    b.x = 100;
    b.vtx = 60;
    b.setDir(c.dir);
    b.nextX = b.getNextX(0.1);  // prevX = 100
    const double proposed = b.nextX;
    // x is moved off the recorded start so that the check for 100 proves flip() goes back to
    // prevX. The speed is set again because getNextX() has just changed it.
    b.x = 107;
    b.vtx = 60;
    b.Mass::flip(c.reset);
    EXPECT_EQ(b.getDir(), c.dirAfter);
    // The result is -1 for turns to either side, so flip() negates the scale and does not derive
    // it from the new direction.
    EXPECT_DOUBLE_EQ(b.scaleX, -1);
    EXPECT_DOUBLE_EQ(b.x, 100);
    EXPECT_DOUBLE_EQ(b.nextX, proposed + c.nudge);
    EXPECT_DOUBLE_EQ(b.getVtx(), c.vtxAfter);
}

INSTANTIATE_TEST_SUITE_P(Dirs, FlipTest,
                         ::testing::Values(FlipCase{"", true, "left", -2, 0}, FlipCase{"left", true, "right", 2, 0},
                                           FlipCase{"right", true, "left", -2, 0},
                                           FlipCase{"right", false, "left", -2, 60}));

struct RotationCase {
    double vt, vtx, scaleX, degrees;
};

class RotationTest : public RuntimeTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, PictureTurnsAlongTheVelocity) {
    FixtureBody b;
    b.vt = GetParam().vt;
    b.vtx = GetParam().vtx;
    b.scaleX = GetParam().scaleX;
    b.setRotation();
    EXPECT_NEAR(b.rotation, GetParam().degrees, 1e-9);
}

// The angle is atan2(vt, vtx) in degrees, less 180 when the picture is mirrored. It is not brought
// back into a single turn: -45 - 180 stays -225.
INSTANTIATE_TEST_SUITE_P(Velocities, RotationTest,
                         ::testing::Values(RotationCase{0, -150, 1, 180}, RotationCase{0, -150, -1, 0},
                                           RotationCase{100, 100, 1, 45}, RotationCase{100, 0, 1, 90},
                                           RotationCase{-100, 100, -1, -225}));

TEST_F(MassTest, UpdateAdvancesTheAnimationByTheLevelStepAndCommits) {
    FixtureBody b;
    b.picture(20, 10, 3);
    b.playFrames({1, 2, 3}, true);
    b.nextX = 12;
    b.nextY = -4;
    b.setVtr(15);
    World::step = 40;
    b.update();
    EXPECT_EQ(b.currentFrame(), 1);
    b.update();  // 80 ms: one picture on
    EXPECT_EQ(b.currentFrame(), 2);
    EXPECT_DOUBLE_EQ(b.x, 12);
    EXPECT_DOUBLE_EQ(b.y, -4);
    // The turn is added once per update whatever the step: 2 x 15 = 30.
    EXPECT_DOUBLE_EQ(b.rotation, 30);
}

TEST_F(MassTest, AttachingTakesTheCurrentXAsTheProposal) {
    auto b = std::make_shared<FixtureBody>();
    b->x = 321;
    stage().addChild(b);
    // update() commits nextX to x, so without this a body placed by x alone would jump away on its
    // first update.
    EXPECT_DOUBLE_EQ(b->nextX, 321);
}

TEST_F(MassTest, DebugSwitchShowsTheHitBoxFaintly) {
    FixtureBody plain;
    plain.picture(20, 20);
    EXPECT_FALSE(plain.inner->visible);
    GameFlags::debug = true;
    FixtureBody shown;
    shown.picture(20, 20);
    EXPECT_TRUE(shown.inner->visible);
    EXPECT_DOUBLE_EQ(shown.inner->alpha, 0.3);
}
