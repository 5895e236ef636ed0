// Checks every built sound and music file against the sound catalogue: it is
// there, it decodes, its length is as listed, it does not clip, one-shots start
// and end in silence, and loops join without a click.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One catalogue entry. Lengths are inclusive bounds in milliseconds; startMs is where play begins
// and where a loop returns to. A field absent from the JSON takes the same default as here.
struct Row {
    std::string name;
    std::string kind;
    std::string file;
    double minMs = 0;
    double maxMs = 0;
    bool loop = false;
    double startMs = 0;
};

// GoogleTest finds this by name and uses it to show the parameter in failure messages.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// A file that can't be opened gives an empty array. Malformed JSON gives a discarded value instead
// of an exception, and that is not an array, so callers must check is_array().
nlohmann::json readCatalogue() {
    std::ifstream in(std::string(TEZRIN_SOURCE_DIR) + "/assets/catalogue/sounds.json");
    if (!in) return nlohmann::json::array();
    return nlohmann::json::parse(in, nullptr, false);
}

// Runs while the parameterized tests are being registered, when no assertion could report a
// problem. An unreadable catalogue therefore yields no rows, and ListsEverySoundTheGameUsesOnce
// fails on the empty list.
std::vector<Row> catalogueRows() {
    std::vector<Row> rows;
    nlohmann::json j = readCatalogue();
    if (!j.is_array()) return rows;
    for (const auto& r : j) {
        // Values are matched to Row by position, so this order must follow the member order.
        rows.push_back({r.value("name", ""), r.value("kind", ""), r.value("file", ""), r.value("minMs", 0.0),
                        r.value("maxMs", 0.0), r.value("loop", false), r.value("startMs", 0.0)});
    }
    return rows;
}

// The first channel of a built file; the tests here look at one side.
struct Decoded {
    std::vector<float> samples;
    int rate = 0;
    std::string error;
};

Decoded decode(const std::string& path) {
    testsound::Decoded d = testsound::decode(path);
    return {d.first(), d.rate, d.error};
}

class SoundFiles : public testing::TestWithParam<Row> {};

float rmsOf(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

TEST_P(SoundFiles, DecodesWithListedLengthAndCleanEdges) {
    const Row& row = GetParam();
    std::string path = std::string(TEZRIN_ASSET_DIR) + "/" + row.file;
    Decoded d = decode(path);
    ASSERT_TRUE(d.error.empty()) << path << ": " << d.error;
    ASSERT_EQ(d.rate, 44100) << path;
    const std::vector<float>& x = d.samples;
    // Fatal, because the edge and seam checks below index samples from both ends.
    ASSERT_GT(x.size(), 100u) << path;

    double ms = 1000.0 * static_cast<double>(x.size()) / d.rate;
    EXPECT_GE(ms, row.minMs) << path;
    EXPECT_LE(ms, row.maxMs) << path;

    float peak = 0;
    int run = 0, longestRun = 0;
    for (float v : x) {
        peak = std::max(peak, std::fabs(v));
        // Counts neighbouring samples at full scale. One or two in a row pass as an ordinary peak;
        // three or more mean a flattened wave.
        run = std::fabs(v) >= 0.999f ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    EXPECT_LT(longestRun, 3) << path << " clips";
    EXPECT_GT(peak, 0.1f) << path << " is nearly silent";

    // Milliseconds to a sample index: 50 ms at 44100 Hz is sample 2205.
    const auto start = static_cast<std::size_t>(std::lround(row.startMs * d.rate / 1000.0));
    ASSERT_LT(start + 10, x.size()) << path;
    if (!row.loop) {
        EXPECT_LT(std::fabs(x.front()), 0.01f) << path << " does not start in silence";
        EXPECT_LT(std::fabs(x.back()), 0.01f) << path << " does not end in silence";
        // The game skips the first startMs; nothing audible may be lost there.
        float skipped = 0;
        for (std::size_t i = 0; i < start; ++i) skipped = std::max(skipped, std::fabs(x[i]));
        EXPECT_LT(skipped, 0.01f) << path << " has sound in the part the game skips";
        // One-shots are done here; the seam checks that follow apply to loops.
        return;
    }
    // A loop plays on from startMs after its last sample: the jump there must look
    // like the signal's own sample-to-sample movement near the seam.
    const std::size_t window = static_cast<std::size_t>(d.rate / 50);  // 20 ms either side
    std::vector<float> local;
    // Collects sample-to-sample steps before the end and, below, after the restart point. The seam
    // itself is left out so that a click can't raise its own limit. At 44100 Hz the window is 882
    // samples, giving 881 steps here and up to 882 there.
    for (std::size_t i = x.size() - window; i + 1 < x.size(); ++i) local.push_back(std::fabs(x[i + 1] - x[i]));
    for (std::size_t i = start; i < start + window && i + 1 < x.size(); ++i)
        local.push_back(std::fabs(x[i + 1] - x[i]));
    std::sort(local.begin(), local.end());
    // The 95th percentile, so a few unusually large steps don't loosen the limits. With 1763 steps
    // this is index 1674 of the sorted list.
    float typical = local[local.size() * 95 / 100];
    float jump = std::fabs(x[start] - x.back());
    EXPECT_LE(jump, 2.0f * typical + 0.002f) << path << ": seam jump " << jump << " vs typical " << typical;
    // Extends the line through the last two samples and measures how far the restart sample misses
    // it. This finds a wave that turns back without a large jump: with 0.10, 0.12 and then 0.10,
    // the jump is 0.02 but the miss is 0.04. If typical is 0.01, the jump passes its limit of
    // 0.022 and the slope fails its limit of 0.032.
    float slopeMiss = std::fabs(x[start] - (2.0f * x.back() - x[x.size() - 2]));
    EXPECT_LE(slopeMiss, 3.0f * typical + 0.002f) << path << ": slope breaks at the seam";
}

// GoogleTest rejects an empty test name, hence the fallback. It also wants names that are unique
// and made of letters, digits and underscores.
std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name.empty() ? "unnamed" : info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFiles, testing::ValuesIn(catalogueRows()), rowName);

// Compares the catalogue with a fixed list in both directions, so adding or removing a sound means
// changing the list here too.
TEST(SoundCatalogue, ListsEverySoundTheGameUsesOnce) {
    std::vector<Row> rows = catalogueRows();
    ASSERT_FALSE(rows.empty()) << "assets/catalogue/sounds.json is missing or not a JSON array";
    static const char* expected[] = {"footstep",
                                     "throw",
                                     "hurt",
                                     "coin",
                                     "key",
                                     "death",
                                     "laugh",
                                     "level_completed",
                                     "boom_fireball",
                                     "boom_stone",
                                     "rocket",
                                     "explosion",
                                     "goblin_attack",
                                     "goblin_death",
                                     "sword",
                                     "shield",
                                     "knife",
                                     "sand_rise",
                                     "fat_goblin_attack",
                                     "fat_goblin_death",
                                     "heart",
                                     "power_up",
                                     "door_open",
                                     "door_drop",
                                     "water_loop",
                                     "hover",
                                     "splash",
                                     "music_menu",
                                     "music_map",
                                     "music_desert",
                                     "music_city",
                                     "music_forest",
                                     "music_gameover"};
    std::set<std::string> names;
    const std::regex snake("[a-z][a-z0-9_]*");
    for (const Row& r : rows) {
        EXPECT_TRUE(names.insert(r.name).second) << r.name << " listed twice";
        EXPECT_TRUE(std::regex_match(r.name, snake)) << r.name;
        EXPECT_TRUE(r.kind == "sound" || r.kind == "music") << r.name;
        std::string folder = r.kind == "music" ? "music/" : "snd/";
        // A starts-with test: coin must be at "snd/coin." followed by some extension. The dot
        // stops a longer name such as coin2 from matching.
        EXPECT_EQ(r.file.rfind(folder + r.name + ".", 0), 0u) << r.name << " -> " << r.file;
        EXPECT_LT(r.minMs, r.maxMs) << r.name;
        if (r.kind == "music") {
            EXPECT_TRUE(r.loop) << r.name;
            EXPECT_GE(r.minMs, 30000) << r.name;
        }
    }
    for (const char* n : expected) EXPECT_TRUE(names.count(n)) << n << " missing";
    // The loop above finds missing names; the equal count then rules out extra ones.
    EXPECT_EQ(names.size(), std::size(expected));
}

// Loudness balance the game relies on: a footstep sits under the action, an
// explosion on top; the desert track plays at a tenth of full volume, so it is
// mixed louder than the other level tracks.
TEST(SoundCatalogue, LoudnessIsBalanced) {
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed decode
    // is reported and the comparison still runs.
    auto rmsFile = [](const std::string& file) {
        Decoded d = decode(std::string(TEZRIN_ASSET_DIR) + "/" + file);
        EXPECT_TRUE(d.error.empty()) << file << ": " << d.error;
        return rmsOf(d.samples);
    };
    // A factor of 1.5 in RMS is about 3.5 dB.
    EXPECT_LT(rmsFile("snd/footstep.wav") * 1.5f, rmsFile("snd/explosion.wav"));
    EXPECT_LT(rmsFile("snd/hover.wav") * 1.5f, rmsFile("snd/explosion.wav"));
    float desert = rmsFile("music/music_desert.ogg");
    for (const char* other : {"music/music_city.ogg", "music/music_forest.ogg"})
        EXPECT_LT(rmsFile(other) * 1.5f, desert) << other;
}

}  // namespace
