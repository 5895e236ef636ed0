// Saved progress survives kills, full disks, other versions of the game and oversized files.
#include "ServiceTestDir.h"

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/AtomicFile.h"
#include "platform/services/LocalStore.h"

namespace svc::testing {
namespace {

// Names both the store and the folder it lives in; with this name the store's file is
// progress.json.
constexpr const char* GAME = "com.orvantis.games.Tezrin";
// One value the JSON parser refuses (1e400) beside a good one: reading it means a repair.
const std::string DAMAGED = R"({"format": 1, "progress": {"DesertScore": 1e400, "CityScore": 70}})";

class ProgressSafetyTest : public ServiceTestDir {
protected:
    std::filesystem::path progressFile() const { return app() / "progress.json"; }

    // Names of damaged files that were set aside. It returns names without the folder, so callers
    // join them to app() before opening them.
    std::vector<std::string> asideCopies() const {
        std::vector<std::string> out;
        for (const auto& n : namesIn(app()))
            if (n.find(".corrupt-") != std::string::npos) out.push_back(n);
        return out;
    }
    // Names of half-written files that an atomic write uses before it renames them into place. Any
    // left over means a writer died or failed to clean up.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> out;
        for (const auto& n : namesIn(app()))
            if (n.find(".tmp-") != std::string::npos) out.push_back(n);
        return out;
    }
};

// Whole means: the damaged original byte for byte, or the repaired file with the good value.
::testing::AssertionResult isWhole(const std::string& text) {
    // Must come before the parse: the parser refuses 1e400, so the damaged original would
    // otherwise count as broken.
    if (text == DAMAGED) return ::testing::AssertionSuccess();
    // With exceptions switched off, a bad parse yields a discarded value, which the next condition
    // tests before it looks inside. The key check must also precede the lookup, since operator[]
    // would add a missing key.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded() && doc.is_object() && doc.value("format", 0) == 1 && doc.contains("progress") &&
        doc["progress"] == nlohmann::json{{"CityScore", 70}})
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "progress.json holds: " << text;
}

TEST_F(ProgressSafetyTest, AKillAtAnyPointOfTheRepairLeavesAWholeFile) {
    // The fixed seed gives the same series of delays on each run, though the point where the kill
    // lands still varies with scheduling.
    std::mt19937 random(20260315);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    for (int kill = 0; kill < 150; ++kill) {
        // Each round starts again from the damaged file, so the child's first read has a repair to
        // do.
        ASSERT_TRUE(AtomicFile::write(progressFile(), DAMAGED));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Damage, repair, damage, repair... until killed.
            TraceConsole::setSink([](std::string_view) {});
            // The loop has no exit, so the child never returns into the test framework and can end
            // only by the kill.
            for (;;) {
                LocalStore(GAME).get("CityScore");
                AtomicFile::write(progressFile(), DAMAGED);
            }
        }
        // Waits between 1000 and 5000 microseconds. The fixed first millisecond gives the child
        // time to start, and the random part spreads the kills over its writes.
        usleep(useconds_t(1000 + delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaping the child means nothing writes during the checks below, and its process id no
        // longer belongs to a running process when stale temporaries are cleared.
        waitpid(child, &status, 0);

        // Setting the damaged file aside and putting the repaired one in place must leave no
        // moment without a progress file.
        ASSERT_TRUE(std::filesystem::exists(progressFile())) << "no progress file after kill " << kill;
        ASSERT_TRUE(isWhole(readFile(progressFile()))) << "after kill " << kill;
        AtomicFile::removeStaleTemporaries(app());
        ASSERT_TRUE(temporaries().empty()) << "after kill " << kill;
        for (const auto& copy : asideCopies()) {
            // Twenty characters are enough to catch an empty or foreign copy. The copy is then
            // removed, so that the next round judges only its own.
            ASSERT_EQ(readFile(app() / copy).substr(0, 20), DAMAGED.substr(0, 20)) << copy;
            std::filesystem::remove(app() / copy);
        }
    }
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), 70);
}

TEST_F(ProgressSafetyTest, ARepairTheDiskRefusesLeavesTheOldFileWhereItIs) {
    ASSERT_TRUE(AtomicFile::write(progressFile(), DAMAGED));
    // The size limit applies to a whole process, so it is set in a child and the parent can still
    // write normally afterwards.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A nearly full disk: no file may grow past 16 bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 16 bytes. With SIGXFSZ ignored, a write past the limit
        // fails with an error instead of ending the process, so the store gets to handle it.
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        TraceConsole::setSink([](std::string_view) {});
        LocalStore store(GAME);
        // The repair cannot be written here, but the value it rescued must still be returned.
        const bool readable = store.get("CityScore") == 70;
        const bool refused = !store.set("DesertScore", 5) && store.get("DesertScore") == 5;
        // _exit skips the fixture's TearDown, which would otherwise delete the folder the parent
        // is about to inspect. The exit code carries both results.
        _exit(readable && refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the good value reads and the refused one stays in memory";
    EXPECT_EQ(readFile(progressFile()), DAMAGED);
    EXPECT_TRUE(temporaries().empty());

    // Space again: the next run repairs it.
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), 70);
    EXPECT_TRUE(isWhole(readFile(progressFile())));
    // isWhole also accepts the damaged original, so this check proves that the repair really took
    // place.
    EXPECT_NE(readFile(progressFile()), DAMAGED);
}

TEST_F(ProgressSafetyTest, TemporariesOfDeadWritersGoAtStart) {
    // The id of a process that has surely ended: a child that exited and was reaped.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    // The name carries the writer's process id and then a number. This one belongs to the dead
    // child, the next one to the running test.
    const std::string stale = ".progress.json.tmp-" + std::to_string(dead) + "-4";
    const std::string live = ".progress.json.tmp-" + std::to_string(getpid()) + "-99";
    writeFile(app() / stale, "{\"format\": 1, \"prog");
    writeFile(app() / live, "being written");
    // It has a similar ending but lacks the ".progress.json" start, so the cleanup must leave it
    // alone.
    writeFile(app() / "notes.tmp-1-1", "not ours");

    // Using the store is enough to trigger the cleanup; the test never calls it directly. A
    // temporary is not read as progress either.
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), std::nullopt);
    EXPECT_EQ(namesIn(app()), (std::vector<std::string>{live, "notes.tmp-1-1"}));
}

struct OtherFormat {
    const char* name;
    // Raw JSON text pasted after "format": so a case can hold a number, an object or, with its own
    // quotes, a string.
    const char* format;
};
// GoogleTest finds this by its name and argument, and prints the case name instead of the bytes of
// the struct.
void PrintTo(const OtherFormat& c, std::ostream* os) { *os << c.name; }

class OtherFormatTest : public ProgressSafetyTest, public ::testing::WithParamInterface<OtherFormat> {};

// A format number above 1 means a file this version must not touch: no repair, no copy set aside,
// no save. Values set now live only in memory, where they win over the file.
TEST_P(OtherFormatTest, IsLeftAloneAndTheGamePlaysWithNothingSaved) {
    const std::string text =
        std::string(R"({"format": )") + GetParam().format + R"(, "progress": {"CityScore": 70}, "future": [1, 2]})";
    writeFile(progressFile(), text);
    LocalStore store(GAME);
    EXPECT_EQ(store.get("CityScore"), std::nullopt);
    EXPECT_FALSE(store.set("DesertScore", 5));
    EXPECT_EQ(store.get("DesertScore"), 5) << "kept for the run";
    EXPECT_FALSE(store.set("CityScore", 6));
    // The new store object reads 6 from the process's memory; the file still says 70.
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), 6);
    EXPECT_EQ(readFile(progressFile()), text);
    EXPECT_TRUE(asideCopies().empty());
    // Five calls on two store objects led to this one line.
    ASSERT_EQ(lines.size(), 1u) << "said once";
    EXPECT_NE(lines[0].find("progress.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("nothing saved"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherFormatTest,
                         ::testing::Values(OtherFormat{"Newer", "2"}, OtherFormat{"MuchNewer", "40000"}),
                         [](const auto& p) { return std::string(p.param.name); });

class DamagedFormatTest : public ProgressSafetyTest, public ::testing::WithParamInterface<OtherFormat> {};

// In contrast to a newer format, a format that is not a positive whole number counts as damage.
// The file is set aside, and its good values are saved under format 1.
TEST_P(DamagedFormatTest, IsRepairedAndTheValuesAreKept) {
    const std::string text = std::string(R"({"format": )") + GetParam().format + R"(, "progress": {"CityScore": 70}})";
    writeFile(progressFile(), text);
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), 70);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("format"), std::string::npos) << lines[0];
    auto copies = asideCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(app() / copies[0]), text);
    auto disk = nlohmann::json::parse(readFile(progressFile()));
    EXPECT_EQ(disk["format"], 1);
    EXPECT_EQ(disk["progress"], (nlohmann::json{{"CityScore", 70}}));
}

// Only 1e400 is refused by the parser itself. The others are valid JSON with an unusable format
// value.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFormatTest,
                         ::testing::Values(OtherFormat{"Text", "\"one\""}, OtherFormat{"Zero", "0"},
                                           OtherFormat{"Negative", "-3"}, OtherFormat{"Fraction", "1.5"},
                                           OtherFormat{"Overflowing", "1e400"}, OtherFormat{"Object", "{}"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ProgressSafetyTest, KeysOfTheSameFormatThatThisVersionDoesNotKnowAreKept) {
    writeFile(progressFile(),
              R"({"format": 1, "settings": {"volume": 0.5, "names": ["a"]}, "progress": {"CityScore": 70}})");
    LocalStore store(GAME);
    ASSERT_TRUE(store.set("DesertScore", 5));
    auto disk = nlohmann::json::parse(readFile(progressFile()));
    // The store rewrites the whole file on a save, so it has to carry along keys it does not use.
    // The inner braces around "a" build a one-element array, as in the file.
    EXPECT_EQ(disk["settings"], (nlohmann::json{{"volume", 0.5}, {"names", {"a"}}}));
    EXPECT_EQ(disk["progress"], (nlohmann::json{{"CityScore", 70}, {"DesertScore", 5}}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProgressSafetyTest, AnOversizedFileIsSetAsideWholeAndSaidOnce) {
    // Valid JSON, padded past the limit: reading it all on every access is what must not happen.
    std::string text = R"({"format": 1, "progress": {"CityScore": 70}})";
    // The spaces alone reach the limit, so the file exceeds it by the length of the JSON in front.
    // Trailing spaces keep the JSON valid, which leaves size as the only reason to refuse it.
    text += std::string(LocalStore::MAX_FILE_BYTES, ' ');
    writeFile(progressFile(), text);
    LocalStore store(GAME);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store.get("CityScore"), std::nullopt);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("KiB"), std::string::npos) << lines[0];
    auto copies = asideCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The copy has the full size, so it was not cut at the limit.
    EXPECT_EQ(std::filesystem::file_size(app() / copies[0]), text.size());
    ASSERT_TRUE(store.set("CityScore", 5));
    EXPECT_EQ(LocalStore(GAME).get("CityScore"), 5);
}

}  // namespace
}  // namespace svc::testing
