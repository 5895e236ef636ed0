/*
 * Checks that LocalStore keeps whole-number values on disk between runs, and what it does when the
 * file is missing, damaged, blocked or unreadable. A test drives a store through set and get, then
 * compares its answers with the JSON on disk, the names left in the folder and the console lines
 * caught by the fixture. Values the disk refused are held in memory shared by store objects in the
 * process, so a second LocalStore object alone does not prove a save; the tests look at the file
 * as well.
 */
#include "ServiceTestDir.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "platform/services/LocalStore.h"

namespace svc::testing {
namespace {

constexpr const char* GAME = "com.orvantis.games.Tezrin";

class LocalStoreTest : public ServiceTestDir {
protected:
    // Built from app() on each call, so it follows the data folder even after a test has
    // redirected it.
    std::filesystem::path progressFile() const { return app() / "progress.json"; }

    // What a fresh parse of the file on disk holds, independent of the store.
    nlohmann::json onDisk() const { return nlohmann::json::parse(readFile(progressFile())); }
};

TEST_F(LocalStoreTest, GameStoreLivesInProgressJson) {
    EXPECT_EQ(LocalStore::fileNameFor(GAME), "progress.json");
    EXPECT_EQ(LocalStore(GAME).filePath(), dir / GAME / "progress.json");
    // The slash and the space each turn into an underscore, the dots stay, and another underscore
    // goes in front, so the name cannot climb out of the app folder.
    EXPECT_EQ(LocalStore::fileNameFor("../odd name"), "_.._odd_name.json");
}

// A missing file is the normal first run, not damage, so it must not produce a console line.
TEST_F(LocalStoreTest, FirstRunReadsNothing) {
    LocalStore store(GAME);
    EXPECT_EQ(store.get("DesertScore"), std::nullopt);
    EXPECT_FALSE(store.hasProgress());
    EXPECT_TRUE(lines.empty());
}

TEST_F(LocalStoreTest, ValuesSurviveARestartAndTheLastStoreWins) {
    {
        LocalStore store(GAME);
        ASSERT_TRUE(store.set("DesertScore", 120));
        ASSERT_TRUE(store.set("DesertScore", 340));
        ASSERT_TRUE(store.set("lives", -2));
        ASSERT_TRUE(store.set("min", INT32_MIN));
        ASSERT_TRUE(store.set("max", INT32_MAX));
    }
    // A later run, and a second store object that never wrote anything.
    LocalStore again(GAME);
    EXPECT_TRUE(again.hasProgress());
    EXPECT_EQ(again.get("DesertScore"), 340);
    EXPECT_EQ(again.get("lives"), -2);
    EXPECT_EQ(again.get("min"), INT32_MIN);
    EXPECT_EQ(again.get("max"), INT32_MAX);
    // A key that was never stored gives nullopt rather than 0, so callers can tell it from a
    // stored zero.
    EXPECT_EQ(again.get("CityScore"), std::nullopt);

    // Parsed without the store, which shows that the values came from the disk and not from memory
    // left over from the block above.
    nlohmann::json disk = onDisk();
    EXPECT_EQ(disk["format"], 1);
    EXPECT_EQ(disk["progress"]["DesertScore"], 340);
    EXPECT_TRUE(lines.empty());
}

// The file is changed behind the store's back from 1 to 3, and the same object must answer 3. A
// cache of earlier reads would break this. The replacement has no "format" key and is still read.
TEST_F(LocalStoreTest, EveryReadSeesTheFileAsItIsNow) {
    LocalStore store(GAME);
    ASSERT_TRUE(store.set("currentLevel", 1));
    writeFile(progressFile(), R"({"progress": {"currentLevel": 3}})");
    EXPECT_EQ(store.get("currentLevel"), 3);
}

TEST_F(LocalStoreTest, SavingLeavesOnlyTheStoreFileBehind) {
    LocalStore store(GAME);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.set("k" + std::to_string(i), i));
    EXPECT_EQ(namesIn(app()), std::vector<std::string>{"progress.json"});
}

struct DamagedCase {
    const char* name;
    std::string text;
    // Picks the expected outcome: true means a repaired file holding only CityScore, false means
    // no progress file until the next save.
    bool keepsCity;  // the file also holds "CityScore": 70, valid
};

class DamagedFile : public LocalStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsSetAsideOnceAndTheStoreGoesOn) {
    const DamagedCase& c = GetParam();
    writeFile(progressFile(), c.text);

    LocalStore store(GAME);
    // The first read finds the damage, sets the file aside and reports it. The read after it must
    // add no second line, which the count of one below checks.
    EXPECT_EQ(store.get("DesertScore"), std::nullopt);
    EXPECT_EQ(store.get("CityScore"), c.keepsCity ? std::optional<std::int32_t>(70) : std::nullopt);
    ASSERT_EQ(lines.size(), 1u) << "one console line per damaged file";
    EXPECT_NE(lines[0].find("progress.json"), std::string::npos) << lines[0];

    std::vector<std::string> aside;
    for (const auto& n : namesIn(app()))
        if (n != "progress.json") aside.push_back(n);
    ASSERT_EQ(aside.size(), 1u);
    // The copy's name is the store's file name, then ".corrupt-", eight digits, a hyphen and six
    // digits.
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(progress\.json\.corrupt-\d{8}-\d{6})"))) << aside[0];
    EXPECT_EQ(readFile(app() / aside[0]), c.text) << "the damaged file is kept as it was";
    EXPECT_NE(lines[0].find(aside[0]), std::string::npos) << lines[0];

    if (c.keepsCity) {
        // The good values were saved back, so they outlive this run.
        EXPECT_EQ(onDisk()["progress"], (nlohmann::json{{"CityScore", 70}}));
    } else {
        // With nothing to rescue, no empty replacement is written.
        EXPECT_FALSE(std::filesystem::exists(progressFile()));
    }

    // The store must take saves again after the damage, whether or not a repaired file exists, and
    // without another console line.
    ASSERT_TRUE(store.set("DesertScore", 5));
    EXPECT_EQ(LocalStore(GAME).get("DesertScore"), 5);
    EXPECT_EQ(lines.size(), 1u);
}

// The number cases sit just or far outside 32 bits: -2147483649 is one below INT32_MIN, and
// 1099511627776 is 2 to the power 40. Each name becomes part of a test name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamagedCase{"Garbage", std::string("\x01\x02garbage{{", 11), false}, DamagedCase{"Empty", "", false},
        // A cut-off tail costs what it cuts: the complete value before it is kept.
        DamagedCase{"Truncated", R"({"format": 1, "progress": {"CityScore": 70, "Desert)", true},
        DamagedCase{"TopLevelArray", R"([{"progress": {"CityScore": 70}}])", false},
        DamagedCase{"ProgressNotAnObject", R"({"progress": [70]})", false},
        DamagedCase{"ValueBeyond32Bits", R"({"progress": {"DesertScore": 1099511627776, "CityScore": 70}})", true},
        DamagedCase{"ValueBelow32Bits", R"({"progress": {"DesertScore": -2147483649, "CityScore": 70}})", true},
        DamagedCase{"ValueIsText", R"({"progress": {"DesertScore": "12", "CityScore": 70}})", true},
        DamagedCase{"ValueIsFraction", R"({"progress": {"DesertScore": 1.5, "CityScore": 70}})", true},
        DamagedCase{"ValueIsNull", R"({"progress": {"DesertScore": null, "CityScore": 70}})", true},
        // Values the JSON parser refuses outright cost only their own key.
        DamagedCase{"NumberOverflows", R"({"progress": {"DesertScore": 1e400, "CityScore": 70}})", true},
        DamagedCase{"KeyNotUtf8", "{\"progress\": {\"Desert\xff\": 5, \"CityScore\": 70}}", true},
        DamagedCase{"ControlInText", "{\"format\": 1, \"note\": \"a\x01b\", \"progress\": {\"CityScore\": 70}}", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LocalStoreTest, RefusedSaveKeepsTheValueForTheRunAndSavesItLater) {
    // Must come before the first use of the store, so that its file path already lies below the
    // blocker.
    blockDataFolder();
    LocalStore store(GAME);
    EXPECT_FALSE(store.set("DesertScore", 900));
    EXPECT_FALSE(store.lastError().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];

    EXPECT_EQ(store.get("DesertScore"), 900);
    // A second store object sees the unsaved 900 too, so refused values belong to the process and
    // not to one object.
    EXPECT_EQ(LocalStore(GAME).get("DesertScore"), 900);
    EXPECT_TRUE(store.hasProgress());

    // The device takes writes again: the next save carries the earlier value too.
    std::filesystem::remove(dir / "blocker");
    // The same path changes from a regular file to a folder, so the data folder setting stays
    // valid and the store needs no new object.
    std::filesystem::create_directories(dir / "blocker");
    EXPECT_TRUE(store.set("CityScore", 10));
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(onDisk()["progress"], (nlohmann::json{{"CityScore", 10}, {"DesertScore", 900}}));
}

TEST_F(LocalStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder with the store file's name exists but cannot be read as a file. Its child shows at
    // the end that the folder was neither moved nor emptied.
    std::filesystem::create_directories(progressFile() / "inside");
    LocalStore store(GAME);
    EXPECT_EQ(store.get("DesertScore"), std::nullopt);
    EXPECT_EQ(store.get("DesertScore"), std::nullopt);
    EXPECT_EQ(lines.size(), 1u) << "the same problem is reported once";

    // The save reports failure, yet the value stays readable for the rest of the run.
    EXPECT_FALSE(store.set("DesertScore", 4));
    EXPECT_EQ(store.get("DesertScore"), 4);
    EXPECT_TRUE(std::filesystem::is_directory(progressFile() / "inside"));
}

}  // namespace
}  // namespace svc::testing
