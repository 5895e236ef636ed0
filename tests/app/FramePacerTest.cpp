#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace {

using Clock = app::FramePacer::Clock;
using std::chrono::microseconds;

// Runs frames that take the given times (work and present) on a fake clock; returns the time
// from one frame's start to the next.
std::vector<long> intervals(const std::vector<long>& frameUs) {
    Clock::time_point t{};
    app::FramePacer pacer(
        60, [&] { return t; }, [&](Clock::time_point until) { t = std::max(t, until); });
    std::vector<long> out;
    for (long us : frameUs) {
        const Clock::time_point start = t;
        t += microseconds(us);
        pacer.wait();
        out.push_back(long(std::chrono::duration_cast<microseconds>(t - start).count()));
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<long> frames;  // µs each frame takes
    std::vector<long> expect;  // µs from each frame's start to the next (±1)
};

class FramePacerTest : public ::testing::TestWithParam<Case> {};

TEST_P(FramePacerTest, FramesKeepTheirSlot) {
    const Case& c = GetParam();
    auto got = intervals(c.frames);
    ASSERT_EQ(got.size(), c.expect.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expect[i], 1) << c.what << ", frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(
        // Without vsync a fast loop is held to 60 Hz from the second frame on.
        Case{"fast frames", {3000, 3000, 3000, 3000}, {3000, 16667, 16667, 16667}},
        // Slow frames are never delayed further.
        Case{"slow frames", {20000, 20000, 20000}, {20000, 20000, 20000}},
        // Frames that present() already held to the display's rate get nothing added.
        Case{"held by vsync", {16667, 16667, 16900, 16500, 16667}, {16667, 16667, 16900, 16500, 16667}},
        // After a late frame the next one gets a full slot: no burst to catch up.
        Case{"late frame", {3000, 3000, 40000, 3000, 3000}, {3000, 16667, 40000, 16667, 16667}}));

TEST(FramePacer, PacedFramesDoNotDrift) {
    std::vector<long> frames(600, 1000);
    auto got = intervals(frames);
    long total = 0;
    for (size_t i = 1; i < got.size(); ++i) total += got[i];
    // 599 slots of 1/60 s: rounding per slot must not add up.
    EXPECT_NEAR(double(total), 599e6 / 60, 1000);
}

}  // namespace
