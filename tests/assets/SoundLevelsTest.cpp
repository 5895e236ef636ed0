// The built music and effects as the player hears them: each track at the volume the
// game plays it sits at the music level, long enough not to wear out, and joins its
// loop without a click or a step; each effect sits in its tier above the music.
// Writes the measured table to the build folder for docs/audio.md.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levels/LevelTables.h"
#include "levels/TableLevel.h"
#include "controller/TezrinGame.h"
#include "level/LevelClass.h"
#include "screen/GameMap.h"
#include "screen/GameOver.h"
#include "support/LoopSeam.h"
#include "support/RuntimeFixture.h"
#include "support/SoundFile.h"
#include "synth/Loudness.h"
#include "synth/Mix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr double LONG_TRACK_MS = 90000;

json catalogue() {
    std::ifstream in(std::string(TEZRIN_SOURCE_DIR) + "/assets/catalogue/sounds.json");
    return in ? json::parse(in, nullptr, false) : json::array();
}

const json* row(const json& cat, const std::string& name) {
    for (const json& r : cat)
        if (r.value("name", "") == name) return &r;
    return nullptr;
}

// One music track as the game plays it.
struct Played {
    std::string name;
    double volume;
    bool mustBeLong;  // a track a player sits through for minutes
};

// The screens' tracks play at full volume (their fades end at 1); the levels' volumes
// come from the level objects themselves.
std::vector<Played> playedTracks() {
    rt::Runtime::reset();
    (void)gameLevels();
    std::vector<Played> out = {
        {TezrinGame::MENU_MUSIC, 1.0, true}, {GameMap::MUSIC, 1.0, true}, {GameOver::MUSIC, 1.0, false}};
    auto& assets = rt::Runtime::get().assets();
    for (const LevelTables& t : levelTables()) {
        const std::string& name = t.levelName;
        const int w = int(t.mapWidth), h = int(t.mapHeight);
        assets.addBitmap(name + "_map", std::make_shared<rt::BitmapData>(w, h, true, 0));
        assets.addBitmap(name + "_art", std::make_shared<rt::BitmapData>(w, h, true, 0));
        auto level = std::make_shared<TableLevel>(t);
        if (!level->settings().bgSnd.empty()) out.push_back({level->settings().bgSnd, level->settings().bgSndVol, true});
    }
    rt::Runtime::reset();
    return out;
}

// The part the game repeats: from its restart point to the end, every channel.
struct Loop {
    std::vector<std::vector<float>> channels;
    double startMs = 0;
    double fileLufs = 0, peakDbfs = 0;
    std::string error;
};

Loop loadLoop(const std::string& name) {
    Loop l;
    const json cat = catalogue();
    const json* r = row(cat, name);
    if (!r) {
        l.error = name + " is not in the sound catalogue";
        return l;
    }
    testsound::Decoded d = testsound::decode(std::string(TEZRIN_ASSET_DIR) + "/" + r->value("file", ""));
    if (!d.error.empty()) {
        l.error = name + ": " + d.error;
        return l;
    }
    l.startMs = r->value("startMs", 0.0);
    const auto skip = static_cast<long>(std::lround(l.startMs * d.rate / 1000.0));
    float peak = 0;
    for (auto& c : d.channels) {
        if (skip >= static_cast<long>(c.size())) {
            l.error = name + " is shorter than its start point";
            return l;
        }
        c.erase(c.begin(), c.begin() + skip);
        for (float v : c) peak = std::max(peak, std::fabs(v));
    }
    l.channels = std::move(d.channels);
    l.fileLufs = synth::Loudness::loop(l.channels, d.rate).integrated;
    l.peakDbfs = synth::Loudness::db(peak);
    return l;
}

double seconds(const Loop& l) { return l.channels.empty() ? 0.0 : static_cast<double>(l.channels[0].size()) / 44100.0; }

class MusicAsPlayed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tracks_ = playedTracks();
        for (const Played& p : tracks_) loops_[p.name] = loadLoop(p.name);
        writeTable();
    }
    static void writeTable();
    static std::vector<Played> tracks_;
    static std::map<std::string, Loop> loops_;
};
std::vector<Played> MusicAsPlayed::tracks_;
std::map<std::string, Loop> MusicAsPlayed::loops_;

void MusicAsPlayed::writeTable() {
    std::ofstream out(std::string(TEZRIN_BINARY_DIR) + "/audio-levels.md");
    out << "| track | loop s | loop from ms | game volume | file LUFS | heard LUFS | peak dBFS |\n"
        << "|---|---|---|---|---|---|---|\n";
    char line[200];
    for (const Played& p : tracks_) {
        const Loop& l = loops_[p.name];
        std::snprintf(line, sizeof line, "| %s | %.2f | %.0f | %.2f | %.1f | %.1f | %.1f |\n", p.name.c_str(),
                      seconds(l), l.startMs, p.volume, l.fileLufs, l.fileLufs + synth::Loudness::db(p.volume),
                      l.peakDbfs);
        out << line;
    }
    out << "\n| effect | tier | game volume | loudest 400 ms heard, LU above the music | peak dBFS |\n"
        << "|---|---|---|---|---|\n";
    for (const json& r : catalogue()) {
        if (r.value("kind", "") != "sound") continue;
        std::ifstream pin(std::string(TEZRIN_SOURCE_DIR) + "/assets/sound/sfx/" + r.value("name", "") + ".json");
        json patch = json::parse(pin, nullptr, false);
        testsound::Decoded d = testsound::decode(std::string(TEZRIN_ASSET_DIR) + "/" + r.value("file", ""));
        if (!d.error.empty() || patch.is_discarded()) continue;
        double volume = patch.value("volume", 1.0);
        float peak = 0;
        for (float v : d.first()) peak = std::max(peak, std::fabs(v));
        std::snprintf(line, sizeof line, "| %s | %s | %.2f | %.1f | %.1f |\n", r.value("name", "").c_str(),
                      patch.value("tier", "?").c_str(), volume,
                      synth::mix::effectLoudness(d.first(), volume) - synth::mix::MUSIC_LUFS,
                      synth::Loudness::db(peak));
        out << line;
    }
}

TEST_F(MusicAsPlayed, EveryTrackSitsAtTheMusicLevelAtItsGameVolume) {
    for (const Played& p : tracks_) {
        const Loop& l = loops_[p.name];
        ASSERT_TRUE(l.error.empty()) << l.error;
        const double heard = l.fileLufs + synth::Loudness::db(p.volume);
        EXPECT_NEAR(heard, synth::mix::MUSIC_LUFS, synth::mix::MUSIC_WINDOW_LU)
            << p.name << " at volume " << p.volume << " (file " << l.fileLufs << " LUFS)";
        EXPECT_LT(l.peakDbfs, -0.2) << p.name << " leaves no room for the encoder";
    }
}

TEST_F(MusicAsPlayed, AnyTwoTracksWithinTwoLu) {
    double lo = 1e9, hi = -1e9;
    std::string quietest, loudest;
    for (const Played& p : tracks_) {
        const Loop& l = loops_[p.name];
        ASSERT_TRUE(l.error.empty()) << l.error;
        const double heard = l.fileLufs + synth::Loudness::db(p.volume);
        if (heard < lo) lo = heard, quietest = p.name;
        if (heard > hi) hi = heard, loudest = p.name;
    }
    EXPECT_LE(hi - lo, 2.0) << loudest << " plays " << hi - lo << " LU above " << quietest;
}

TEST_F(MusicAsPlayed, MenuAndLevelTracksRunNinetySecondsBeforeTheyRepeat) {
    for (const Played& p : tracks_) {
        if (!p.mustBeLong) continue;
        const Loop& l = loops_[p.name];
        ASSERT_TRUE(l.error.empty()) << l.error;
        EXPECT_GE(seconds(l) * 1000.0, LONG_TRACK_MS) << p.name;
    }
}

// Every loop of the catalogue, music and effects, in every channel.
TEST(LoopSeams, EveryLoopJoinsWithoutAClickOrAStep) {
    int loops = 0;
    for (const json& r : catalogue()) {
        if (!r.value("loop", false)) continue;
        ++loops;
        Loop l = loadLoop(r.value("name", ""));
        ASSERT_TRUE(l.error.empty()) << l.error;
        for (std::size_t c = 0; c < l.channels.size(); ++c) {
            testsound::Seam s = testsound::seamOf(l.channels[c], 44100);
            EXPECT_EQ(s.fault(), "") << r.value("name", "") << " channel " << c;
        }
    }
    EXPECT_GT(loops, 0) << "the catalogue lists no loops";
}

// The seam check itself, on 4 s loops of a sine made to break in one way each.
struct SeamCase {
    const char* name;
    double cycles;  // sine cycles in one turn
    double endGain;  // the level falls evenly from 1 at the start to this at the end
    bool clean;
};
class SeamFixtures : public ::testing::TestWithParam<SeamCase> {};

TEST_P(SeamFixtures, FindsTheBreak) {
    const SeamCase& c = GetParam();
    std::vector<float> x(4 * 44100);
    for (std::size_t i = 0; i < x.size(); ++i) {
        double t = static_cast<double>(i) / static_cast<double>(x.size());
        double g = 1.0 + (c.endGain - 1.0) * t;
        x[i] = static_cast<float>(0.3 * g * std::sin(2.0 * 3.14159265358979 * c.cycles * t));
    }
    testsound::Seam s = testsound::seamOf(x, 44100);
    EXPECT_EQ(s.fault().empty(), c.clean) << s.fault();
}

INSTANTIATE_TEST_SUITE_P(Cases, SeamFixtures,
                         ::testing::Values(SeamCase{"WholeCycles", 1760, 1.0, true},
                                           SeamCase{"HalfACycleOver", 1760.5, 1.0, false},  // the wave turns back
                                           SeamCase{"QuarterCycleOver", 1760.25, 1.0, false},  // a jump
                                           SeamCase{"SlowlyFading", 1760, 0.5, false},  // 6 dB back up at the seam
                                           SeamCase{"GentleSwell", 1760, 0.9, true}),  // under a dB: inaudible
                         [](const auto& p) { return std::string(p.param.name); });

// Each effect, as the player hears it, in the window of the tier its parameter file names.
TEST(EffectsAsPlayed, EachEffectSitsInItsTierAboveTheMusic) {
    int effects = 0;
    for (const json& r : catalogue()) {
        if (r.value("kind", "") != "sound") continue;
        ++effects;
        const std::string name = r.value("name", "");
        std::ifstream pin(std::string(TEZRIN_SOURCE_DIR) + "/assets/sound/sfx/" + name + ".json");
        ASSERT_TRUE(pin.good()) << name << " has no parameter file";
        json patch = json::parse(pin, nullptr, false);
        ASSERT_FALSE(patch.is_discarded()) << name;
        const synth::mix::Tier* tier = synth::mix::tier(patch.value("tier", ""));
        ASSERT_NE(tier, nullptr) << name << " names no tier";
        testsound::Decoded d = testsound::decode(std::string(TEZRIN_ASSET_DIR) + "/" + r.value("file", ""));
        ASSERT_TRUE(d.error.empty()) << name << ": " << d.error;
        const double above = synth::mix::effectLoudness(d.first(), patch.value("volume", 1.0)) - synth::mix::MUSIC_LUFS;
        EXPECT_GE(above, tier->lowLu) << name << " (" << tier->name << ")";
        EXPECT_LE(above, tier->highLu) << name << " (" << tier->name << ")";
    }
    EXPECT_GT(effects, 0) << "the catalogue lists no effects";
}

}  // namespace
