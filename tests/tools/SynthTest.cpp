/*
 * Tests the synth from its smallest parts up to finished sounds. Envelopes, tones and echoes are
 * checked sample by sample for clicks, silence and wrapping. Whole songs and effects are parsed
 * from short inline texts, rendered, and then measured with the loudness meter and the mix checks.
 * Songs must land on one loudness as heard in the game, while effects must fall inside the window
 * of their tier. Bad settings and impossible levels must end in an error whose message names the
 * cause.
 */
#include "synth/Constants.h"
#include "synth/Echo.h"
#include "synth/Envelope.h"
#include "synth/Loudness.h"
#include "synth/Mix.h"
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

// Times are in seconds and sustain is a level; gate is how long the note is held before its
// release starts.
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
    // The end depends on the gate and may not come before it, even where the sound has already
    // died away, as in the case with sustain 0 held for 1 s.
    EXPECT_GE(end, c.gate);
    EXPECT_EQ(env.level(end, c.gate), 0.0f);
    EXPECT_EQ(env.level(end + 0.5f, c.gate), 0.0f);
    EXPECT_EQ(env.level(0.0f, c.gate), 0.0f);
    const float dt = 1.0f / synth::SAMPLE_RATE;
    float largest = 0.0f;
    // Compares neighbouring samples and runs 0.01 s past the end, so that a last drop to zero is
    // seen as well.
    for (float t = 0.0f; t < end + 0.01f; t += dt)
        largest = std::max(largest, std::fabs(env.level(t + dt, c.gate) - env.level(t, c.gate)));
    EXPECT_LT(largest, 0.03f);
}

// In the second case the gate closes after 0.01 s of a 0.05 s attack, so the release has to start
// from the level reached, not from the sustain level. The third asks for no attack or release;
// taken literally it would jump by 1.0, far over the 0.03 allowed, so the envelope has to soften
// the edges itself.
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
    // The note starts at sample 100, is held for 0.1 s and takes 0.05 s to release, so the buffer
    // must have grown past their sum. Stopping here otherwise also keeps the reads below in range.
    ASSERT_GT(buf.size(), 100u + 0.15 * synth::SAMPLE_RATE);
    float peak = 0.0f;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    // Index 100 is included because the note's own first sample must be zero too.
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(buf[static_cast<std::size_t>(i)], 0.0f);
    EXPECT_LT(std::fabs(buf.back()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Waves, ToneEnds, testing::Values("sine", "square", "saw", "triangle", "noise"));

TEST(Echo, CircularRepeatsWrapToTheStart) {
    std::vector<float> in(1000, 0.0f);
    in[950] = 1.0f;
    // The delay is 100 samples, so the pulse at 950 repeats at 1050. In a loop of 1000 that is
    // sample 50, inside the stretch checked below; without wrapping that stretch stays silent.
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
    // Each bar rests for 12 of its 16 steps and then holds a note to the bar line, so the 0.5 s
    // release has to cross into the next bar, or over the seam.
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
    // The score gives the head in milliseconds: 50 is 0.05 s.
    const long head = std::lround(0.05 * synth::SAMPLE_RATE);
    ASSERT_EQ(static_cast<long>(out[0].size()), r.loopLength() + head);
    // The last note's release runs past the end and so sounds at the loop start.
    float atStart = 0.0f;
    // The loop proper begins after the head. The pattern opens with a rest of 12 steps, 1.5 s at
    // this tempo, so what sounds here can only be the wrapped tail.
    for (long i = head; i < head + 2000; ++i)
        atStart = std::max(atStart, std::fabs(out[0][static_cast<std::size_t>(i)]));
    EXPECT_GT(atStart, 0.01f);
    // The head is the loop's own end, so playing from it joins smoothly.
    for (long i = 0; i < head; ++i)
        ASSERT_EQ(out[0][static_cast<std::size_t>(i)], out[0][static_cast<std::size_t>(r.loopLength() + i)]);
}

TEST(SoundPatch, KeepsLeadInSilentAndFadesTheEnd) {
    synth::SoundPatch p = synth::SoundPatch::parse(
        R"({"peak": 0.5, "tier": "normal", "leadIn": 0.05, "layers": [{"wave": "noise", "freq": 22050, "attack": 0, "sustain": 1,
          "release": 0, "dur": 0.1}]})",
        "t.json");
    std::vector<float> x = p.render();
    const auto lead = static_cast<std::size_t>(0.05 * synth::SAMPLE_RATE);
    ASSERT_GT(x.size(), lead + 1000);
    float before = 0.0f, peak = 0.0f;
    for (std::size_t i = 0; i < lead; ++i) before = std::max(before, std::fabs(x[i]));
    for (float v : x) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(before, 0.0f);
    // The peak setting fixes the loudest sample of the finished sound, whatever the noise itself
    // reaches.
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // The layer asks for a release of 0, so this fade has to come from the renderer.
    EXPECT_LT(std::fabs(x.back()), 1e-3f);
}

TEST(SoundPatch, RejectsUnknownSettingsByName) {
    try {
        synth::SoundPatch::parse(R"({"tier": "soft", "layers": [{"wave": "sine", "atack": 0.1}]})", "typo.json");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        // Layers are counted from 1 in the message. The tier is a known one, so the misspelt key
        // is the only thing to refuse.
        EXPECT_NE(std::string(e.what()).find("typo.json layer 1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("atack"), std::string::npos) << e.what();
    }
}

// The master is placed at the music's loudness as the player hears it, whatever the
// volume the game plays the track at.
class SongLoudness : public testing::TestWithParam<float> {};

TEST_P(SongLoudness, LandsOnTheMusicLevelAtItsGameVolume) {
    const float volume = GetParam();
    synth::Score s =
        synth::ScoreParser::parse("tempo 120\nhead 50\nvolume " + std::to_string(volume) +
                                      "\n"
                                      "voice lead wave=triangle attack=0.01 sustain=0.8 release=0.05 gate=1\n"
                                      "pattern p\n  A4:4 C5:4 E5:4 A5:4\nend\n"
                                      "track lead = p*2\n",
                                  "level.score");
    synth::SongRenderer r(s);
    auto out = r.render();
    std::vector<std::vector<float>> loop;
    // Drops the head, which repeats the loop's end and would be measured twice.
    for (const auto& c : out) loop.emplace_back(c.end() - r.loopLength(), c.end());
    const double file = synth::Loudness::loop(loop, synth::SAMPLE_RATE).integrated;
    // The file makes up for what the game volume takes away: at volume 0.1, which is -20 dB, it
    // must sit 20 dB above the music level.
    EXPECT_NEAR(file, synth::mix::MUSIC_LUFS - synth::Loudness::db(volume), 0.05);
    EXPECT_TRUE(synth::mix::checkMusic(loop, volume).empty()) << synth::mix::checkMusic(loop, volume);
    // The same file played at full volume is too loud unless the game plays it at full volume.
    EXPECT_EQ(synth::mix::checkMusic(loop, 1.0).empty(), volume > 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SongLoudness, testing::Values(1.0f, 0.4f, 0.1f));

// A track that needs more than full scale to reach its loudness stops the build
// instead of clipping.
TEST(SongRenderer, ATrackTooSparseForItsVolumeStopsTheBuild) {
    // One blip that decays within about 0.03 s has to carry four bars, 8 s in all, and volume 0.1
    // asks for 20 dB more on top.
    synth::Score s = synth::ScoreParser::parse(
        "tempo 120\nvolume 0.1\ntitle Sparse\n"
        "voice blip wave=sine attack=0.001 decay=0.03 sustain=0 release=0.01\n"
        "pattern p\n  A5:1 r:15\nend\n"
        "track blip = p .*3\n",
        "sparse.score");
    try {
        synth::SongRenderer(s).render();
        FAIL() << "rendered";
    } catch (const std::runtime_error& e) {
        // The capital S matters: the file name is in lower case, so only the title can match.
        EXPECT_NE(std::string(e.what()).find("Sparse"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("ceiling"), std::string::npos) << e.what();
    }
}

struct TierCase {
    const char* tier;
    float peak;
    float volume;
    bool fits;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.tier << " peak " << c.peak << " at " << c.volume; }
class EffectTier : public testing::TestWithParam<TierCase> {};

// A half-second 1 kHz tone out of both speakers reads as loud as its peak in dBFS:
// peak 0.4 is -8 LUFS, 20 LU above the music; the game volume moves it down.
TEST_P(EffectTier, TheBuildCheckKeepsEachEffectInItsWindow) {
    const TierCase& c = GetParam();
    synth::SoundPatch p = synth::SoundPatch::parse(
        std::string(R"({"tier": ")") + c.tier + R"(", "peak": )" + std::to_string(c.peak) + R"(, "volume": )" +
            std::to_string(c.volume) +
            R"(, "layers": [{"wave": "sine", "freq": 1000, "attack": 0.001, "sustain": 1, "release": 0.001, "dur": 0.5}]})",
        "tone.json");
    std::vector<float> x = p.render();
    // The game volume is counted in, so this is the loudness as played, relative to the music.
    double heard = synth::mix::effectLoudness(x, p.volume()) - synth::mix::MUSIC_LUFS;
    std::string wrong = synth::mix::checkEffect(x, p.tier(), p.volume());
    EXPECT_EQ(wrong.empty(), c.fits) << heard << " LU above the music: " << wrong;
    const synth::mix::Tier* t = synth::mix::tier(c.tier);
    ASSERT_NE(t, nullptr);
    // Tests the window's bounds directly, so the checker and the tier table must agree on each
    // case.
    EXPECT_EQ(heard >= t->lowLu && heard <= t->highLu, c.fits) << heard;
}

// At peak 0.4, volume 0.3 takes off about 10.5 dB, leaving some 9.5 LU above the music: normal,
// but too loud for soft. Peak 0.05 gives about 2 LU and fits soft, while 0.005 lies about 18 LU
// under the music and fails for being too quiet.
INSTANTIATE_TEST_SUITE_P(Cases, EffectTier,
                         testing::Values(TierCase{"loud", 0.4f, 1.0f, true}, TierCase{"normal", 0.4f, 1.0f, false},
                                         TierCase{"normal", 0.4f, 0.3f, true},  // the game plays it softer
                                         TierCase{"soft", 0.4f, 0.3f, false}, TierCase{"soft", 0.05f, 1.0f, true},
                                         TierCase{"soft", 0.005f, 1.0f, false}));

TEST(SoundPatch, NeedsAKnownTier) {
    // A missing tier and an unknown one must give the same message, which lists the choices.
    for (const char* body :
         {R"({"layers": [{"wave": "sine"}]})", R"({"tier": "medium", "layers": [{"wave": "sine"}]})"}) {
        try {
            synth::SoundPatch::parse(body, "untiered.json");
            FAIL() << body << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("untiered.json: needs a 'tier', one of soft, normal, loud"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
