// What the game writes stays within what it will read: a save is never larger than the reader's
// cap, nests no deeper than the reader takes, and reads back to the same values.
#include "ServiceTestDir.h"

#include <random>

#include <nlohmann/json.hpp>

#include "platform/services/LenientJson.h"
#include "platform/services/Leaderboard.h"
#include "platform/services/LocalStore.h"

namespace svc::testing {
namespace {

// Has to lead LocalStore to the folder progressFile() points into, or it would not load the files
// written by the tests.
constexpr const char* GAME = "com.orvantis.games.Tezrin";
// The file's own braces, around values nested at most as deep as the reader takes.
constexpr int kDeepestFile = LenientJson::MAX_DEPTH + 1;

class BoundedSaveTest : public ServiceTestDir {
protected:
    std::filesystem::path progressFile() const { return app() / "progress.json"; }
    // Joins the console lines so that a failed check can print what was reported.
    std::string said() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

// A depth of 3 gives "[[[]]]".
std::string nestedArray(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One case: how deep the unknown key nests, and whether it should still be in the file after a
// save.
struct DeepKey {
    int depth;
    bool kept;
};
// GoogleTest finds this by argument lookup; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const DeepKey& c, std::ostream* os) { *os << c.depth; }

class DeepKeyTest : public BoundedSaveTest, public ::testing::WithParamInterface<DeepKey> {};

TEST_P(DeepKeyTest, IsKeptCompactWithinTheDepthLimitAndDroppedPastIt) {
    // Pretty-printed, a key nested 1,000 deep grew from 2 KB to 2 MB, 50,000 deep to 5 GB.
    const std::string text =
        R"({"format": 1, "deep": )" + nestedArray(GetParam().depth) + R"(, "progress": {"CityScore": 70}})";
    writeFile(progressFile(), text);
    LocalStore store(GAME);
    // Setting one value rewrites the whole file, so the unknown key either goes through the writer
    // here or is dropped.
    ASSERT_TRUE(store.set("DesertScore", 5));
    const std::string saved = readFile(progressFile());
    // The new entry, "DesertScore":5 with its comma, takes 16 bytes; 40 leaves a little room but
    // none for indentation.
    EXPECT_LE(saved.size(), text.size() + 40);
    auto doc = nlohmann::json::parse(saved);
    EXPECT_EQ(doc["progress"], (nlohmann::json{{"CityScore", 70}, {"DesertScore", 5}}));
    EXPECT_EQ(doc.contains("deep"), GetParam().kept);
    // A key at exactly MAX_DEPTH sits inside the file's own braces, which makes MAX_DEPTH + 1 in
    // all.
    EXPECT_LE(LenientJson::depth(saved), kDeepestFile);
    // Dropping a key is reported with one line; keeping it is silent.
    EXPECT_EQ(lines.size(), GetParam().kept ? 0u : 1u) << said();
}

// MAX_DEPTH and MAX_DEPTH + 1 pin both sides of the limit; the far deeper ones show that cost and
// stack use do not grow with the nesting.
INSTANTIATE_TEST_SUITE_P(Depths, DeepKeyTest,
                         ::testing::Values(DeepKey{3, true}, DeepKey{LenientJson::MAX_DEPTH, true},
                                           DeepKey{LenientJson::MAX_DEPTH + 1, false}, DeepKey{1000, false},
                                           DeepKey{10000, false}, DeepKey{50000, false}),
                         [](const auto& p) { return "Depth" + std::to_string(p.param.depth); });

TEST_F(BoundedSaveTest, KeysThatNoLongerFitAreLeftOutAndTheValuesAreKept) {
    // Unknown keys up to a few bytes below the cap, written compactly: the player's next value
    // does not fit beside all of them. Kept whole, the file would be set aside at the next start.
    std::string text = R"({"format":1,"progress":{"CityScore":70})";
    // Counting from 100000 keeps the entries the same width, 12 bytes with the comma. The loop
    // ends at most 30 bytes below the cap, and the closing brace and newline take 2 of those.
    for (int i = 0; text.size() < LocalStore::MAX_FILE_BYTES - 30; ++i)
        text += ",\"x" + std::to_string(100000 + i) + "\":1";
    text += "}\n";
    ASSERT_LE(text.size(), LocalStore::MAX_FILE_BYTES);
    writeFile(progressFile(), text);

    LocalStore store(GAME);
    EXPECT_EQ(store.get("CityScore"), 70);
    // This entry needs 36 bytes with its comma, and at most 28 are free, so some unknown keys must
    // go.
    ASSERT_TRUE(store.set("DesertScoreWithALongerName", 123456));
    EXPECT_LE(std::filesystem::file_size(progressFile()), LocalStore::MAX_FILE_BYTES);
    ASSERT_EQ(lines.size(), 1u) << said();
    EXPECT_NE(lines[0].find("left out"), std::string::npos) << lines[0];

    // A second store starts from the file alone, which proves both values were really saved.
    LocalStore again(GAME);
    EXPECT_EQ(again.get("CityScore"), 70);
    EXPECT_EQ(again.get("DesertScoreWithALongerName"), 123456);
    EXPECT_EQ(lines.size(), 1u) << "the saved file reads without damage\n" << said();
}

TEST_F(BoundedSaveTest, ASaveIsNeverPastTheCapAndReadsBackToTheSameValues) {
    // A fixed seed gives the same files on every run, so a failing round can be repeated.
    std::mt19937 random(31);
    for (int round = 0; round < 12; ++round) {
        std::filesystem::remove_all(app());
        // Unknown keys of every size and depth up to the cap, and a few values.
        std::string text = R"({"format": 1, "progress": {"CityScore": 70}, "notes": "a\u00e9\n")";
        const std::size_t target = LocalStore::MAX_FILE_BYTES - random() % 4000;
        // Stopping 200 bytes short of the target keeps target - text.size() above zero; these are
        // unsigned, and a negative result would wrap to a huge filler.
        for (int i = 0; text.size() < target - 200; ++i) {
            const int depth = int(random() % 80);
            const std::size_t filler = random() % 3000;
            text += ", \"k" + std::to_string(i) + "\": " + std::string(depth, '[') + "\"" +
                std::string(std::min(filler, target - text.size()), 'f') + "\"" + std::string(depth, ']');
        }
        text += "}";
        // The filler is clipped to the room left, but the key, quotes and up to 2 * 79 brackets
        // come on top, so a text can still pass the cap. Such a round tests nothing about saving
        // and is skipped.
        if (text.size() > LocalStore::MAX_FILE_BYTES) continue;
        writeFile(progressFile(), text);

        // Mirrors what the store should hold. A key drawn twice keeps its last value in both.
        std::map<std::string, std::int32_t> values{{"CityScore", 70}};
        LocalStore store(GAME);
        for (int k = 0; k < 6; ++k) {
            const std::string key = "value" + std::to_string(random() % 40) + std::string(random() % 30, 'v');
            // The generator gives 32 unsigned bits, so the upper half turns negative: 3000000000
            // becomes -1294967296.
            const auto value = std::int32_t(random());
            ASSERT_TRUE(store.set(key, value)) << store.lastError();
            values[key] = value;
            const std::string saved = readFile(progressFile());
            ASSERT_LE(saved.size(), LocalStore::MAX_FILE_BYTES) << "round " << round;
            ASSERT_LE(LenientJson::depth(saved), kDeepestFile) << "round " << round;
        }
        // Saves may have reported keys they left out; clearing those lines means anything seen
        // afterwards comes from reading the file back.
        lines.clear();
        LocalStore again(GAME);
        for (const auto& [key, value] : values) ASSERT_EQ(again.get(key), value) << key << " round " << round;
        EXPECT_TRUE(lines.empty()) << "round " << round << ": " << said();
    }
}

TEST_F(BoundedSaveTest, AFullLeaderboardDropsItsLowestEntriesToStayWithinTheCap) {
    nlohmann::json list = nlohmann::json::array();
    const std::string name(200, 'n');
    // Adds up each entry's compact length plus one for its comma, and stops near the cap, with the
    // 400 bytes leaving room for the last entry and the outer braces.
    for (std::size_t size = 0; size < Leaderboard::MAX_FILE_BYTES - 400;) {
        const int i = int(list.size());
        list.push_back({{"player", name}, {"score", 1000 + i}, {"order", i + 1}, {"time", ""}});
        size += list.back().dump().size() + 1;
    }
    writeFile(app() / "leaderboard.json", nlohmann::json{{"format", 1}, {"boards", {{"b1", list}}}}.dump());

    Leaderboard board;
    ASSERT_TRUE(board.submit("b1", "Best", 1000000));
    ASSERT_TRUE(board.submit("b1", "Next", 999999));
    EXPECT_LE(std::filesystem::file_size(app() / "leaderboard.json"), Leaderboard::MAX_FILE_BYTES);
    // A new Leaderboard has only the file to read from, so this sees what was saved, not what the
    // first one holds in memory.
    auto top = Leaderboard().top("b1", 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].player, "Best");
    EXPECT_EQ(top[1].player, "Next");
    // Scores rise with the index, so the last seeded entry is the best of them: with 100 entries
    // it has 1099. It must outlive the lower ones.
    EXPECT_EQ(top[2].score, 1000 + int(list.size()) - 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("left out"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace svc::testing
