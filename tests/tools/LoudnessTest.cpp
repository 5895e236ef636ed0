// The synth's loudness meter against the published reference: BS.1770's K-weighting
// coefficients and the EBU's test signals for integrated loudness and gating.
#include "synth/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using synth::Loudness;

// BS.1770-4, table 1 and 2: the two stages at 48 kHz.
TEST(LoudnessMeter, KWeightingMatchesTheStandardsCoefficientsAt48k) {
    Loudness::Stage s = Loudness::shelf(48000.0);
    EXPECT_NEAR(s.b[0], 1.53512485958697, 1e-9);
    EXPECT_NEAR(s.b[1], -2.69169618940638, 1e-9);
    EXPECT_NEAR(s.b[2], 1.19839281085285, 1e-9);
    EXPECT_NEAR(s.a[1], -1.69065929318241, 1e-9);
    EXPECT_NEAR(s.a[2], 0.73248077421585, 1e-9);
    Loudness::Stage h = Loudness::highPass(48000.0);
    EXPECT_NEAR(h.b[0], 1.0, 1e-12);
    EXPECT_NEAR(h.b[1], -2.0, 1e-12);
    EXPECT_NEAR(h.b[2], 1.0, 1e-12);
    EXPECT_NEAR(h.a[1], -1.99004745483398, 1e-9);
    EXPECT_NEAR(h.a[2], 0.99007225036621, 1e-9);
}

// A stereo 1 kHz sine made of parts of given level (dBFS, both channels) and length.
struct Part {
    double dbfs;
    double seconds;
};
std::vector<std::vector<float>> sineParts(const std::vector<Part>& parts, double rate) {
    std::vector<float> x;
    for (const Part& p : parts) {
        const double a = std::pow(10.0, p.dbfs / 20.0);
        const auto n = static_cast<std::size_t>(std::lround(p.seconds * rate));
        for (std::size_t i = 0; i < n; ++i)
            x.push_back(static_cast<float>(
                a * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * static_cast<double>(x.size()) / rate)));
    }
    return {x, x};
}

struct ReferenceCase {
    const char* name;
    std::vector<Part> parts;
    double lufs;
};
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class EbuReference : public testing::TestWithParam<ReferenceCase> {};

// EBU Tech 3341's minimum requirements, cases 1 to 5: each reads its level within 0.1 LU.
TEST_P(EbuReference, IntegratedLoudnessWithinATenth) {
    const ReferenceCase& c = GetParam();
    for (double rate : {48000.0, 44100.0}) {
        Loudness::Result r = Loudness::once(sineParts(c.parts, rate), rate);
        EXPECT_NEAR(r.integrated, c.lufs, 0.1) << "at " << rate << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tech3341, EbuReference,
    testing::Values(ReferenceCase{"Case1", {{-23, 20}}, -23.0}, ReferenceCase{"Case2", {{-33, 20}}, -33.0},
                    // the relative gate drops the quiet ends
                    ReferenceCase{"Case3", {{-36, 10}, {-23, 60}, {-36, 10}}, -23.0},
                    // the absolute gate drops the near-silent ends, the relative gate the quiet ones
                    ReferenceCase{"Case4", {{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}, -23.0},
                    // nothing is gated: the mean of the energies
                    ReferenceCase{"Case5", {{-26, 20}, {-20, 20.1}, {-26, 20}}, -23.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LoudnessMeter, SilenceHasNoLoudness) {
    std::vector<std::vector<float>> quiet(2, std::vector<float>(44100, 0.0f));
    EXPECT_LT(Loudness::once(quiet, 44100).integrated, -200.0);
    EXPECT_LT(Loudness::loop(quiet, 44100).integrated, -200.0);
}

// Two speakers carrying the same signal are 3 dB louder than one.
TEST(LoudnessMeter, ChannelsAddTheirEnergy) {
    auto both = sineParts({{-20, 5}}, 44100);
    std::vector<std::vector<float>> one = {both[0], std::vector<float>(both[0].size(), 0.0f)};
    EXPECT_NEAR(Loudness::once(both, 44100).integrated - Loudness::once(one, 44100).integrated, 3.01, 0.02);
}

// A loop's blocks run across the seam: a burst split between its end and its start is
// one burst to a loop, and two halves to a sound played once.
TEST(LoudnessMeter, ALoopIsMeasuredAcrossItsSeam) {
    const double rate = 44100;
    auto x = sineParts({{-20, 0.2}, {-120, 4.6}, {-20, 0.2}}, rate);
    Loudness::Result asLoop = Loudness::loop(x, rate), once = Loudness::once(x, rate);
    auto burst = sineParts({{-20, 0.4}}, rate);
    double whole = Loudness::once(burst, rate).momentaryMax;
    EXPECT_NEAR(asLoop.momentaryMax, whole, 0.2);
    EXPECT_LT(once.momentaryMax, whole - 2.5);  // at best half the burst in one block
    // The loudest 3 s of the loop hold the whole burst too.
    EXPECT_GT(asLoop.shortTermMax, once.shortTermMax + 2.5);
}

// A sound shorter than a block is measured as it sounds, followed by silence.
TEST(LoudnessMeter, AShortSoundIsPaddedToABlock) {
    auto x = sineParts({{-20, 0.1}}, 44100);
    Loudness::Result r = Loudness::once(x, 44100);
    // a quarter of a block's energy: 6 dB under the tone's own level
    EXPECT_NEAR(r.momentaryMax, -20.0 - 6.02, 0.1);
}

}  // namespace
