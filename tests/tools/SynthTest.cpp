#include "synth/Constants.h"
#include "synth/Echo.h"
#include "synth/Envelope.h"
#include "synth/ScoreParser.h"
#include "synth/SongRenderer.h"
#include "synth/SoundPatch.h"
#include "synth/Tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <ostream>
#include <string>

namespace {

struct EnvCase {
    float attack, decay, sustain, release, gate;
};

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << "adsr " << c.attack << "/" << c.decay << "/" << c.sustain << "/" << c.release << " gate " << c.gate;
}

class EnvelopeEnds : public testing::TestWithParam<EnvCase> {};

// The level must fall to exactly zero at the end of the release and stay there,
// without a jump where the gate closes (a jump is a click).
TEST_P(EnvelopeEnds, AtZeroWithoutAJump) {
    const EnvCase& c = GetParam();
    synth::Envelope env(c.attack, c.decay, c.sustain, c.release);
    float end = env.end(c.gate);
    EXPECT_GE(end, c.gate);
    EXPECT_EQ(env.level(end, c.gate), 0.0f);
    EXPECT_EQ(env.level(end + 0.5f, c.gate), 0.0f);
    EXPECT_EQ(env.level(0.0f, c.gate), 0.0f);
    const float dt = 1.0f / synth::SAMPLE_RATE;
    float largest = 0.0f;
    for (float t = 0.0f; t < end + 0.01f; t += dt)
        largest = std::max(largest, std::fabs(env.level(t + dt, c.gate) - env.level(t, c.gate)));
    EXPECT_LT(largest, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvelopeEnds,
                         testing::Values(EnvCase{0.01f, 0.1f, 0.5f, 0.2f, 0.3f},  // ordinary note
                                         EnvCase{0.05f, 0.1f, 0.7f, 0.1f, 0.01f},  // gate closes mid-attack
                                         EnvCase{0.0f, 0.0f, 1.0f, 0.0f, 0.2f},  // asks for hard edges
                                         EnvCase{0.002f, 0.05f, 0.0f, 0.05f, 1.0f}));

class ToneEnds : public testing::TestWithParam<const char*> {};

TEST_P(ToneEnds, RenderedNoteStartsAndEndsSilent) {
    synth::ToneParams p;
    std::string error;
    ASSERT_TRUE(synth::setToneParam(p, "wave", GetParam(), error)) << error;
    p.release = 0.05f;
    std::vector<float> buf;
    synth::Tone(p).render(buf, 100, 0.1f, {440.0f}, 1.0f, 3);
    ASSERT_GT(buf.size(), 100u + 0.15 * synth::SAMPLE_RATE);
    float peak = 0.0f;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(buf[static_cast<std::size_t>(i)], 0.0f);
    EXPECT_LT(std::fabs(buf.back()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Waves, ToneEnds, testing::Values("sine", "square", "saw", "triangle", "noise"));

TEST(Echo, CircularRepeatsWrapToTheStart) {
    std::vector<float> in(1000, 0.0f);
    in[950] = 1.0f;
    synth::Echo echo(100.0f / synth::SAMPLE_RATE, 0.5f, 20000.0f);
    std::vector<float> open = echo.wet(in, false);
    std::vector<float> loop = echo.wet(in, true);
    float openHead = 0.0f, loopHead = 0.0f;
    for (int i = 0; i < 100; ++i) {
        openHead = std::max(openHead, std::fabs(open[static_cast<std::size_t>(i)]));
        loopHead = std::max(loopHead, std::fabs(loop[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(openHead, 0.0f);
    EXPECT_GT(loopHead, 0.1f);
}

TEST(SongRenderer, LoopIsWholeBarsPlusHeadAndWrapsTails) {
    synth::Score s = synth::ScoreParser::parse(
        "tempo 120\nhead 50\n"
        "voice pad wave=triangle release=0.5 gate=1\n"
        "pattern p\n  r:12 A4:4\nend\n"
        "track pad = p*2\n",
        "wrap.score");
    synth::SongRenderer r(s);
    EXPECT_EQ(r.loopLength(), 2L * 2L * synth::SAMPLE_RATE);  // two bars of 2 s
    auto out = r.render();
    ASSERT_EQ(out.size(), 2u);
    const long head = std::lround(0.05 * synth::SAMPLE_RATE);
    ASSERT_EQ(static_cast<long>(out[0].size()), r.loopLength() + head);
    // The last note's release runs past the end and so sounds at the loop start.
    float atStart = 0.0f;
    for (long i = head; i < head + 2000; ++i)
        atStart = std::max(atStart, std::fabs(out[0][static_cast<std::size_t>(i)]));
    EXPECT_GT(atStart, 0.01f);
    // The head is the loop's own end, so playing from it joins smoothly.
    for (long i = 0; i < head; ++i)
        ASSERT_EQ(out[0][static_cast<std::size_t>(i)], out[0][static_cast<std::size_t>(r.loopLength() + i)]);
}

TEST(SoundPatch, KeepsLeadInSilentAndFadesTheEnd) {
    synth::SoundPatch p = synth::SoundPatch::parse(
        R"({"peak": 0.5, "leadIn": 0.05, "layers": [{"wave": "noise", "freq": 22050, "attack": 0, "sustain": 1,
          "release": 0, "dur": 0.1}]})",
        "t.json");
    std::vector<float> x = p.render();
    const auto lead = static_cast<std::size_t>(0.05 * synth::SAMPLE_RATE);
    ASSERT_GT(x.size(), lead + 1000);
    float before = 0.0f, peak = 0.0f;
    for (std::size_t i = 0; i < lead; ++i) before = std::max(before, std::fabs(x[i]));
    for (float v : x) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(before, 0.0f);
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    EXPECT_LT(std::fabs(x.back()), 1e-3f);
}

TEST(SoundPatch, RejectsUnknownSettingsByName) {
    try {
        synth::SoundPatch::parse(R"({"layers": [{"wave": "sine", "atack": 0.1}]})", "typo.json");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("typo.json layer 1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("atack"), std::string::npos) << e.what();
    }
}

}  // namespace
