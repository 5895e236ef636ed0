// Desert reached the normal way (the menu's "Play", a key on the map) plays exactly as Desert started
// with --start: a level draws from its own random stream whatever the menu drew before it, and the
// desktop whole-game script starts it a whole number of the clock's three-frame cycles later. This
// is what lets the four level walkthroughs be joined into the whole game's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunGame.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
constexpr long long SHIFT = 261;  // Desert appears this much later from the menu
constexpr int EVERY = 9;  // dump rows: SHIFT is a multiple, so rows pair up

class LevelFromTheMap : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-frommap-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The level part of every dump row, by frame.
    std::map<long long, json> levelRows(const std::string& tag, const std::string& args, long long frames) {
        const fs::path out = dir / (tag + ".jsonl");
        const std::string command = "--headless --quick-play " + args + " --frames " + std::to_string(frames) +
            " --dump-every " + std::to_string(EVERY) + " --dump-state '" + out.string() + "' --data-dir '" +
            (dir / tag).string() + "'";
        std::string output;
        EXPECT_EQ(testrun::runGame(command, &output), 0) << command << "\n" << output;
        std::map<long long, json> rows;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            json r = json::parse(line, nullptr, false);
            if (r.is_object() && r["level"].is_object()) rows[r["frame"].get<long long>()] = r["level"];
        }
        return rows;
    }
    fs::path dir;
};

// Equal, numbers to a millionth: a tween's eased value may differ in its last bits where it is
// computed from a larger clock reading.
bool alike(const json& a, const json& b, std::string& where) {
    if (a.is_number() && b.is_number()) {
        if (std::fabs(a.get<double>() - b.get<double>()) <= 1e-6) return true;
        where = a.dump() + " against " + b.dump();
        return false;
    }
    if (a.type() != b.type() || a.size() != b.size()) {
        where = a.dump().substr(0, 120) + " against " + b.dump().substr(0, 120);
        return false;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key()) || !alike(it.value(), b[it.key()], where)) {
                where = it.key() + ": " + where;
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!alike(a[i], b[i], where)) {
                where = "[" + std::to_string(i) + "] " + where;
                return false;
            }
        return true;
    }
    if (a == b) return true;
    where = a.dump() + " against " + b.dump();
    return false;
}

// Rows of `alone` and `fromMap` that show the level at frame f and f + shift; how many differ.
int differing(const std::map<long long, json>& alone, const std::map<long long, json>& fromMap, long long shift,
              int& paired, std::string& first) {
    int bad = 0;
    paired = 0;
    for (const auto& [f, level] : alone) {
        auto it = fromMap.find(f + shift);
        if (it == fromMap.end()) continue;
        ++paired;
        std::string where;
        if (!alike(level, it->second, where)) {
            if (!bad) first = "frame " + std::to_string(f) + ": " + where;
            ++bad;
        }
    }
    return bad;
}
}  // namespace

TEST_F(LevelFromTheMap, PlaysAsTheSameLevelStartedAlone) {
    const std::string src = TEZRIN_SOURCE_DIR;
    const auto alone =
        levelRows("alone", "--start Desert --input '" + src + "/tests/items/scripts/quick-Desert.txt'", 1600);
    const auto fromMap =
        levelRows("map", "--input '" + src + "/tests/app/scripts/whole-game-desktop.txt'", 1600 + SHIFT);
    ASSERT_GT(alone.size(), 100u);
    // The run gets somewhere: Desert is completed in both.
    auto completes = [](const std::map<long long, json>& rows) {
        for (const auto& [f, level] : rows)
            if (level["state"] == "completed") return true;
        return false;
    };
    EXPECT_TRUE(completes(alone));
    EXPECT_TRUE(completes(fromMap));

    int paired = 0;
    std::string first;
    EXPECT_EQ(differing(alone, fromMap, SHIFT, paired, first), 0) << first;
    EXPECT_GT(paired, 120);  // rows of both runs in the level: the quick run ends near frame 1400
    // The comparison has teeth: the same runs paired a few frames off part at once.
    EXPECT_GT(differing(alone, fromMap, SHIFT + EVERY, paired, first), paired / 2);
}
