// Runs of the real program that must fail loudly or keep going: full disks, bad input files,
// seeds at the top of their range, replays recorded again, live runs ended by the window, and
// the phone variant sent to the background and back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {
using testrun::slurp;
// The third argument also carries a command to run the game under, such as "timeout 20" in the
// FIFO tests.
int run(const std::string& args, std::string* out = nullptr, const std::string& env = "") {
    return testrun::runGame(args, out, env);
}

// Keeps the matching lines in order and ends each with a newline, so two results can be compared
// as text or, where just the amount matters, by size.
std::string linesWith(const std::string& text, const std::string& word) {
    std::istringstream in(text);
    std::string out;
    for (std::string l; std::getline(in, l);)
        if (l.find(word) != std::string::npos) out += l + "\n";
    return out;
}

// Gives each test a fresh temporary folder, removed afterwards. Runs within one test take
// different tags for data(), so progress or settings saved by the first cannot change the second.
class ReliabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
        std::string pattern = (fs::temp_directory_path() / "tezrin-reliab-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Returns the path in single quotes, ready for the command line. To open the same file from
    // the test, use dir / name, as the quotes would become part of the name.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return "'" + (dir / name).string() + "'";
    }
    std::string path(const std::string& name) { return "'" + (dir / name).string() + "'"; }
    std::string data(const std::string& tag) { return "--data-dir " + path("data-" + tag); }
    // Expects the file to be a single JSON document and throws otherwise. A dump made with
    // --dump-every has one document per line and must be split first, as the phone test does.
    nlohmann::json dumpOf(const std::string& name) { return nlohmann::json::parse(slurp(dir / name)); }
    fs::path dir;
};

struct FailedWrite {
    const char* name;
    const char* option;
};
// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to the existing fixture, so the parameterised tests keep its
// folder and helpers.
class FailedWriteTest : public ReliabilityTest, public ::testing::WithParamInterface<FailedWrite> {};

// On Linux /dev/full opens normally and fails every write with "No space left on device". The
// error therefore shows up when data is written or flushed, not at the opening, and a program that
// checks just the opening would exit with 0.
TEST_P(FailedWriteTest, SaysSoAndExitsWithOne) {
    std::string out;
    EXPECT_EQ(run("--headless --frames 5 " + std::string(GetParam().option) + " /dev/full " + data("w"), &out), 1)
        << out;
    EXPECT_NE(out.find("/dev/full"), std::string::npos) << out;
    EXPECT_NE(out.find("No space left"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWriteTest,
                         ::testing::Values(FailedWrite{"Record", "--record"}, FailedWrite{"DumpState", "--dump-state"},
                                           FailedWrite{"Screenshot", "--screenshot"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Exit code 2 marks a refused input, against 1 for a failed write. The cases are a folder, a
// device that never ends, a step that is not a number, and a frame number far out of reach.
TEST_F(ReliabilityTest, InputThatIsNoScriptStopsBeforeAnythingRuns) {
    fs::create_directories(dir / "folder");
    const std::string cases[] = {path("folder"), "/dev/zero", write("nan.txt", "at 1 step nan\n"),
                                 write("far.txt", "at 999999999999999 press Z\n")};
    for (const auto& input : cases) {
        std::string out;
        EXPECT_EQ(run("--headless --frames 5 --input " + input + " " + data("i"), &out), 2) << input << "\n" << out;
        // Keeps the message short, so that the contents of a bad input are not poured into it.
        EXPECT_LT(out.size(), 400u) << out;
    }
}

// The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed integer or a double on
// the way through the recording could not hold.
TEST_F(ReliabilityTest, ASeedAtTheTopOfItsRangeReplays) {
    std::string out;
    ASSERT_EQ(run("--headless --frames 40 --seed 18446744073709551615 --record " + path("r.replay") + " --dump-state " +
                      path("a.json") + " " + data("a"),
                  &out),
              0)
        << out;
    // Neither --seed nor --frames is given here: the seed and the end of the run have to come from
    // the recording.
    ASSERT_EQ(
        run("--headless --replay " + path("r.replay") + " --dump-state " + path("b.json") + " " + data("b"), &out), 0)
        << out;
    EXPECT_EQ(dumpOf("a.json")["stateHash"], dumpOf("b.json")["stateHash"]);
}

TEST_F(ReliabilityTest, AReplayRecordedAgainKeepsItsClock) {
    auto script = write("menu.txt", "at 10 click 300 200\nat 90 tap Z\n");
    std::string out;
    // A windowed run on the real clock, so the recording holds clock steps.
    ASSERT_EQ(run("--frames 150 --input " + script + " --record " + path("x.replay") + " " + data("x"), &out), 0)
        << out;
    // Plays x and records it as y in the same run, so x.json is the end state of the first replay,
    // and the next run gives that of the second.
    ASSERT_EQ(run("--headless --replay " + path("x.replay") + " --record " + path("y.replay") + " --dump-state " +
                      path("x.json") + " " + data("x2"),
                  &out),
              0)
        << out;
    ASSERT_EQ(
        run("--headless --replay " + path("y.replay") + " --dump-state " + path("y.json") + " " + data("y"), &out), 0)
        << out;
    const std::string x = slurp(dir / "x.replay"), y = slurp(dir / "y.replay");
    // Without this, two recordings with no clock steps at all would compare equal below and prove
    // nothing.
    ASSERT_FALSE(linesWith(x, " step ").empty());
    // The steps are compared as text, so a value must be written, read and written again without
    // changing a digit.
    EXPECT_EQ(linesWith(x, " step "), linesWith(y, " step "));
    EXPECT_EQ(dumpOf("x.json")["clockMs"], dumpOf("y.json")["clockMs"]);
    EXPECT_EQ(dumpOf("x.json")["stateHash"], dumpOf("y.json")["stateHash"]);
}

TEST_F(ReliabilityTest, ALiveRunEndedByTheWindowReplaysToItsEndState) {
    auto script = write("menu.txt", "at 10 click 300 200\n");
    std::string out;
    // No frame limit: the run ends when the window is told to close (SDL turns SIGTERM into quit).
    run("--input " + script + " --record " + path("live.replay") + " --dump-state " + path("live.json") + " " +
            data("l"),
        &out, "timeout -s TERM 4");  // long enough for a loaded machine to start it and pass frame 10
    // timeout has its own exit code for a run it had to signal, so the code is not checked. The
    // dump is the evidence that the game closed in an orderly way and did not simply die.
    ASSERT_TRUE(fs::exists(dir / "live.json")) << out;
    auto live = dumpOf("live.json");
    EXPECT_GT(live["frame"].get<long long>(), 10);
    ASSERT_EQ(
        run("--headless --replay " + path("live.replay") + " --dump-state " + path("replay.json") + " " + data("r"),
            &out),
        0)
        << out;
    auto replay = dumpOf("replay.json");
    // The live run had no set length, so the recording must carry the frame on which it ended, or
    // the replay would stop elsewhere.
    EXPECT_EQ(live["frame"], replay["frame"]);
    EXPECT_EQ(live["clockMs"], replay["clockMs"]);
    EXPECT_EQ(live["stateHash"], replay["stateHash"]);
}

// A recording from a different version is still played to its "end" line at frame 20; the
// difference is reported with the version's name but does not change the exit code.
TEST_F(ReliabilityTest, AReplayOfAnotherBuildWarnsAndPlays) {
    auto rec = write("other.replay", "format 1\nversion 0.0.0-elsewhere\nseed 1\nat 3 tap Z\nat 20 end\n");
    std::string out;
    EXPECT_EQ(run("--headless --replay " + rec + " --dump-state " + path("o.json") + " " + data("o"), &out), 0) << out;
    EXPECT_NE(out.find("warning"), std::string::npos) << out;
    EXPECT_NE(out.find("0.0.0-elsewhere"), std::string::npos) << out;
    EXPECT_EQ(dumpOf("o.json")["frame"], 20);
}

TEST_F(ReliabilityTest, ThePhoneGameFrozenInTheBackgroundWakesAndPlaysOn) {
    // Lost at 20, a tap on "Play" while away (a frozen game reads none), back at 60, then Play.
    auto script =
        write("focus.txt", "at 20 focus lost\nat 30 click 300 165\nat 60 focus gained\nat 80 click 300 165\n");
    std::string out;
    ASSERT_EQ(run("--headless --phone --frames 200 --input " + script + " --record " + path("f.replay") +
                      " --dump-state " + path("f.json") + " --dump-every 10 " + data("f"),
                  &out),
              0)
        << out;
    // --dump-every writes one JSON document per line; they are indexed by frame so that moments
    // can be compared.
    std::istringstream lines(slurp(dir / "f.json"));
    std::map<long long, nlohmann::json> at;
    for (std::string l; std::getline(lines, l);) {
        auto j = nlohmann::json::parse(l);
        at[j["frame"].get<long long>()] = j;
    }
    // Frames 30 and 50 both lie between the loss of focus at 20 and its return at 60.
    EXPECT_EQ(at[30]["clockMs"], at[50]["clockMs"]) << "frozen while away";
    EXPECT_EQ(at[50]["screen"], "intro") << "the tap while away was not read";
    // Frame 199 is the last of 200 counted from 0. It is no multiple of 10, so this needs the end
    // state in the dump besides the regular rows.
    EXPECT_GT(at[199]["clockMs"].get<double>(), at[60]["clockMs"].get<double>()) << "the clock runs again";
    EXPECT_EQ(at[199]["screen"], "map") << "the tap after coming back was read";
    // Each input is recorded once, frozen or not.
    const std::string rec = slurp(dir / "f.replay");
    // Sizes stand in for a count: the clicks at 30 and 80 give lines of equal length, 25
    // characters with the newline, so 50 means one line for each. A repeated line would make it
    // 75.
    EXPECT_EQ(linesWith(rec, "mouse down").size(), 2 * std::string("at 30 mouse down 300 165\n").size()) << rec;
    EXPECT_EQ(linesWith(rec, "focus").size(), std::string("at 20 focus lost\nat 60 focus gained\n").size()) << rec;
}

// One way of spoiling one level picture; `damage` selects the branch in the test below.
struct BrokenPicture {
    const char* name;
    const char* file;  // in levels/
    int damage;  // 0: missing, 1: cut, 2: header bytes changed, 3: garbage after the signature
};
void PrintTo(const BrokenPicture& c, std::ostream* os) { *os << c.name; }

class BrokenLevelPictureTest : public ReliabilityTest, public ::testing::WithParamInterface<BrokenPicture> {};

TEST_P(BrokenLevelPictureTest, StopsTheStartInOneLineNamingTheFile) {
    const BrokenPicture& c = GetParam();
    // The real assets, with a copy of the levels folder to break.
    fs::path assets = dir / "assets";
    fs::create_directories(assets);
    // Everything but levels/ is linked rather than copied. The folder to be damaged has to be a
    // true copy, because writing through a link would change the real assets.
    for (const auto& entry : fs::directory_iterator(TEZRIN_ASSET_DIR))
        if (entry.path().filename() != "levels")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::copy(fs::path(TEZRIN_ASSET_DIR) / "levels", assets / "levels", fs::copy_options::recursive);
    const fs::path file = assets / "levels" / c.file;
    std::string bytes = slurp(file);
    // Catches a picture that could not be read, and makes sure that byte 18 and the first 8 bytes
    // exist for the changes below.
    ASSERT_GT(bytes.size(), 100u);
    if (c.damage == 0) fs::remove(file);
    if (c.damage == 1) bytes.resize(bytes.size() / 2);
    // A PNG has 8 bytes of signature, 4 of length and 4 of chunk type, so the width fills bytes 16
    // to 19, highest first. Flipping 0x40 in byte 18 changes the width by 0x4000, or 16384, while
    // the stored checksum stays as it was.
    if (c.damage == 2) bytes[18] = char(bytes[18] ^ 0x40);  // inside the header: its checksum no longer matches
    // The 8 signature bytes are kept, so the file still looks like a PNG to a check of its start
    // and fails only once its chunks are read.
    if (c.damage == 3) bytes = bytes.substr(0, 8) + std::string(200, 'x');
    if (c.damage != 0) std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    std::string out;
    EXPECT_EQ(run("--headless --frames 2 --assets '" + assets.string() + "' " + data("p"), &out), 1) << out;
    EXPECT_NE(out.find(c.file), std::string::npos) << out;
    // An extra "tezrin:" line that does not name the file would make the left side longer.
    EXPECT_EQ(linesWith(out, "tezrin:").size(), linesWith(out, c.file).size()) << "one line, naming the file:\n" << out;
}

// Each kind of damage is tried once, each on a different level, with both art and map pictures
// among them.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelPictureTest,
                         ::testing::Values(BrokenPicture{"MissingArt", "City_art.png", 0},
                                           BrokenPicture{"CutMap", "Desert_map.png", 1},
                                           BrokenPicture{"HeaderChanged", "Forest_map.png", 2},
                                           BrokenPicture{"GarbageArt", "Castle_art.png", 3}),
                         [](const auto& p) { return std::string(p.param.name); });
}  // namespace

TEST_F(ReliabilityTest, AFileOptionNamingAFifoAFolderOrADeviceIsRefusedAtOnce) {
    // Opening a FIFO for reading or writing normally blocks until something opens the other end,
    // which nothing here does.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    // Without the check, a FIFO holds the run forever: the timeout turns that into a failure.
    const std::string cases[] = {"--input " + path("fifo"),      "--replay " + path("fifo"),
                                 "--replay /dev/zero",           "--record " + path("fifo"),
                                 "--dump-state " + path("fifo"), "--screenshot " + path("fifo"),
                                 "--record " + path("folder"),   "--dump-state " + path("folder")};
    for (const auto& option : cases) {
        std::string out;
        // The check for exactly 2 also tells a refusal from a hang, since timeout ends a hung run
        // with a different code.
        EXPECT_EQ(run("--headless --frames 5 " + option + " " + data("f"), &out, "timeout 20"), 2) << option;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << option << "\n" << out;
        EXPECT_NE(out.find("not a regular file"), std::string::npos) << option << "\n" << out;
    }
}

TEST_F(ReliabilityTest, DataFilesThatAreFifosNeitherHangNorStopTheGame) {
    // The FIFOs must be in place, in the subfolder of the data folder, before the game starts, so
    // that it meets them under the names of its own files.
    const fs::path app = dir / "data-q" / "com.orvantis.games.Tezrin";
    fs::create_directories(app);
    for (const char* name : {"progress.json", "settings.json", "leaderboard.json", "analytics.jsonl"})
        ASSERT_EQ(mkfifo((app / name).c_str(), 0600), 0) << name;
    std::string out;
    EXPECT_EQ(run("--headless --frames 30 " + data("q"), &out, "timeout 20"), 0) << out;
    // The type is checked as well as the exit code, because a save that writes a new file and
    // renames it over the old one would not hang but would replace the FIFO.
    for (const char* name : {"progress.json", "settings.json", "leaderboard.json", "analytics.jsonl"})
        EXPECT_EQ(fs::symlink_status(app / name).type(), fs::file_type::fifo) << name << " is left as it is";
}

TEST_F(ReliabilityTest, TraceWritesEveryLineWhereverTheProgramLives) {
    // The game switches its console off outside its developers' folders; --trace is above that.
    std::string out;
    ASSERT_EQ(run("--headless --frames 60 --trace " + data("t"), &out), 0) << out;
    EXPECT_NE(out.find("trackPageview : /"), std::string::npos) << out;
    EXPECT_NE(out.find("score service"), std::string::npos) << "a line after the first\n" << out;
}

TEST_F(ReliabilityTest, StepLinesOfAnInputScriptSetTheClock) {
    auto plain = write("plain.txt", "at 0 press Right\n");
    auto stepped = write("stepped.txt", "at 0 press Right\nat 1 step 100\nat 2 step 250\n");
    std::string out;
    ASSERT_EQ(run("--headless --frames 5 --input " + plain + " --dump-state " + path("p.json") + " " + data("p"), &out),
              0)
        << out;
    ASSERT_EQ(
        run("--headless --frames 5 --input " + stepped + " --dump-state " + path("s.json") + " " + data("s"), &out), 0)
        << out;
    // A step line replaces the frame's usual 1000/60 ms instead of adding to it. Over the same 5
    // frames the stepped run is ahead by 83.333 + 233.333 = 316.667 ms; if the steps were added,
    // it would be 350.
    const double step = 1000.0 / 60.0;
    EXPECT_NEAR(dumpOf("s.json")["clockMs"].get<double>() - dumpOf("p.json")["clockMs"].get<double>(),
                (100 - step) + (250 - step), 1e-6);
}
