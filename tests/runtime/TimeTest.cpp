#include <cmath>
#include <string>
#include <vector>

#include "kit/Delayer.h"
#include "runtime/Sprite.h"
#include "runtime/Timer.h"
#include "support/RuntimeFixture.h"

using namespace rt;

class TimeTest : public RuntimeTest {};

struct EaseCase {
    Ease ease;
    double at;  // fraction of the duration
    double expected;
};

class TweenEaseTest : public RuntimeTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ValueAtKnownTimeFollowsTheCurve) {
    auto s = std::make_shared<Sprite>();
    s->x = 100;
    TweenOptions o;
    o.ease = GetParam().ease;
    R().tweens().to(s, 1.2, {{Prop::X, 200}}, o);
    // 1.2 s = 72 frames; stop on the frame that reaches the fraction.
    int target = int(std::lround(GetParam().at * 72));
    frames(target);
    EXPECT_NEAR(s->x, 100 + 100 * GetParam().expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Curves, TweenEaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25, 0.25}, EaseCase{Ease::Linear, 0.5, 0.5},
                                           EaseCase{Ease::OutExpo, 0.25, 1 - std::pow(2, -2.5)},
                                           EaseCase{Ease::OutExpo, 0.5, 1 - std::pow(2, -5)},
                                           EaseCase{Ease::OutCubic, 0.5, 0.875},
                                           EaseCase{Ease::OutSine, 0.5, std::sin(M_PI / 4)},
                                           EaseCase{Ease::OutExpo, 1.0, 1.0}, EaseCase{Ease::OutSine, 1.0, 1.0}));

TEST_F(TimeTest, TweenWaitsForItsDelayTakesStartValueThenAndCallsCompletionOnce) {
    auto s = std::make_shared<Sprite>();
    s->alpha = 0;
    int done = 0;
    TweenOptions o;
    o.delay = 0.5;
    o.ease = Ease::Linear;
    o.onComplete = [&] { ++done; };
    R().tweens().to(s, 0.5, {{Prop::Alpha, 1}}, o);
    runMs(400);
    s->alpha = 0.5;  // changed during the delay: the tween starts from here
    runMs(100 + 1000.0 / 60);
    EXPECT_NEAR(s->alpha, 0.5 + 0.5 * (1000.0 / 60) / 500, 1e-6);
    runMs(600);
    EXPECT_DOUBLE_EQ(s->alpha, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(R().tweens().active(), 0u);
}

TEST_F(TimeTest, PropertylessTweenIsADelayAndPauseResumeShiftsEverything) {
    int fired = 0;
    R().tweens().delayedCall(0.5, [&] { ++fired; });
    runMs(250);
    R().tweens().pauseAll();
    runMs(1000);
    EXPECT_EQ(fired, 0);
    R().tweens().resumeAll();
    runMs(200);
    EXPECT_EQ(fired, 0);
    runMs(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimeTest, RemoveAllStopsTweensWithoutCallbacksAndGoneTargetsEndQuietly) {
    auto s = std::make_shared<Sprite>();
    int done = 0;
    TweenOptions o;
    o.onComplete = [&] { ++done; };
    R().tweens().to(s, 1, {{Prop::X, 50}}, o);
    auto gone = std::make_shared<Sprite>();
    R().tweens().to(gone, 1, {{Prop::X, 50}}, o);
    gone.reset();
    frames(5);
    double xAtRemove = s->x;
    R().tweens().removeAll();
    frames(120);
    EXPECT_EQ(s->x, xAtRemove);
    EXPECT_EQ(done, 0);
}

TEST_F(TimeTest, TimersFireInDueOrderAndRepeatWithoutDrift) {
    std::vector<std::string> order;
    Timer slow(50, 1), fast(30, 0);
    slow.on(ev::TIMER, [&](Event&) { order.push_back("slow"); });
    fast.on(ev::TIMER, [&](Event&) { order.push_back("fast" + std::to_string(fast.currentCount())); });
    int completes = 0;
    slow.on(ev::TIMER_COMPLETE, [&](Event&) { ++completes; });
    slow.start();
    fast.start();
    // One long frame makes all three due together: 30, 50, 60.
    R().frame(70);
    EXPECT_EQ(order, (std::vector<std::string>{"fast1", "slow"}));  // 60 was scheduled during the run: next frame
    R().frame(1);
    EXPECT_EQ(order.back(), "fast2");
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(slow.running());
    // 1000 ticks later the repeating timer is still on its 30 ms grid.
    runMs(30000);
    EXPECT_EQ(fast.currentCount(), int(std::floor(R().clock().now() / 30)));
}

TEST_F(TimeTest, DelayerCallsOnceWithArgumentsAndCancelAndCleanUpPreventCalls) {
    std::vector<int> got;
    Delayer::delay(
        500, [&](int v) { got.push_back(v); }, 7);
    runMs(480);
    EXPECT_TRUE(got.empty());
    runMs(40);
    EXPECT_EQ(got, std::vector<int>{7});
    runMs(2000);
    EXPECT_EQ(got, std::vector<int>{7});

    auto h = Delayer::delay(100, [&] { got.push_back(1); });
    Delayer::cancel(h);
    Delayer::cancel(h);  // a second cancel does nothing
    Delayer::delay(100, [&] { got.push_back(2); });
    Delayer::delay(200, [&] { got.push_back(3); });
    Delayer::cleanUp();
    runMs(500);
    EXPECT_EQ(got, std::vector<int>{7});
    EXPECT_EQ(Delayer::pending(), 0u);
}

TEST_F(TimeTest, DelayedCallsRunInTheOrderTheyFallDue) {
    std::vector<int> got;
    Delayer::delay(300, [&] { got.push_back(300); });
    Delayer::delay(100, [&] { got.push_back(100); });
    Delayer::delay(200, [&] { got.push_back(200); });
    R().frame(400);
    EXPECT_EQ(got, (std::vector<int>{100, 200, 300}));
}

TEST_F(TimeTest, SeededRandomRepeatsAndStaysInUnitRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.uniform();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, b.uniform());
        differs |= x != c.uniform();
    }
    EXPECT_TRUE(differs);
}

TEST_F(TimeTest, AStreamDrawsTheSameWhateverCameBefore) {
    // A level's draws must not depend on how much the menu or the levels before it drew.
    Random a(7), b(7), other(8);
    for (int i = 0; i < 137; ++i) b.uniform();
    a.startStream(2);
    b.startStream(2);
    other.startStream(2);
    Random fresh(7), stream3(7);
    stream3.startStream(3);
    bool differsFromSeed = false, differsFromStream = false, differsFromOtherSeed = false;
    for (int i = 0; i < 200; ++i) {
        const double x = a.uniform();
        EXPECT_EQ(x, b.uniform());
        differsFromSeed |= x != fresh.uniform();
        differsFromStream |= x != stream3.uniform();
        differsFromOtherSeed |= x != other.uniform();
    }
    EXPECT_TRUE(differsFromSeed);
    EXPECT_TRUE(differsFromStream);
    EXPECT_TRUE(differsFromOtherSeed);
    EXPECT_EQ(a.seed(), 7u);
}

// The stage's frame rate below the display's: updates (timers, tweens, enterFrame) run in every
// other 60 Hz frame at 30, each seeing the time of both; input is still taken in every frame.
TEST_F(TimeTest, ALowerStageFrameRateUpdatesOnlyInTheFramesThatFallDue) {
    auto s = std::make_shared<Sprite>();
    stage().addChild(s);
    std::vector<double> updatesAt;
    s->on(ev::ENTER_FRAME, [&](Event&) { updatesAt.push_back(R().clock().now()); });
    int keys = 0;
    stage().on(ev::KEY_DOWN, [&](Event&) { ++keys; });
    TweenOptions linear;
    linear.ease = Ease::Linear;
    R().tweens().to(s, 1, {{Prop::X, 100}}, linear);

    stage().frameRate = 30;
    for (int i = 0; i < 6; ++i) {
        stage().queueKey('Q', true);
        R().frame();
    }
    EXPECT_EQ(keys, 6);
    ASSERT_EQ(updatesAt.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(updatesAt[i], (i + 1) * 1000.0 / 30, 1e-9);
    EXPECT_NEAR(s->x, 10, 1e-6);  // the tween stands where the last update left it, at 100 ms
    R().frame();
    EXPECT_NEAR(s->x, 10, 1e-6);

    // Steps that wobble around 16.7 ms still update every other frame; a long stall updates once.
    updatesAt.clear();
    for (double ms : {16.2, 17.0, 16.9, 16.4, 16.5, 16.8, 400.0, 16.7}) R().frame(ms);
    EXPECT_EQ(updatesAt.size(), 4u);

    // Back at the display's rate every frame updates.
    stage().frameRate = Stage::DEFAULT_FRAME_RATE;
    updatesAt.clear();
    frames(3);
    EXPECT_EQ(updatesAt.size(), 3u);
}
