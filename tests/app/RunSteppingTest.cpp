// app::Run stepped from outside (as the walkthrough planner drives it) is the binary's own run: the
// same script lines handed in a frame at a time end in the same state as `tezrin --input` with them,
// and a line that could never play is refused with the reason instead of being dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

class RunSteppingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-stepping-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    app::Options stepped(const std::string& start) {
        app::Options o;
        o.headless = true;
        o.inputFromCaller = true;
        o.assetDir = TEZRIN_ASSET_DIR;
        o.dataDir = (dir / "stepped").string();
        o.seed = 1;
        o.start = start;
        return o;
    }
    fs::path dir;
};

// The "at" lines of a committed walkthrough before a frame: real play, with taps, held keys and the
// notes closed, through the level's start.
std::vector<std::string> walkthroughLines(const std::string& level, long long before) {
    std::ifstream in(TEZRIN_SOURCE_DIR "/tests/walkthroughs/" + level + ".txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        long long at = -1;
        if (std::sscanf(line.c_str(), "at %lld", &at) == 1 && at < before) lines.push_back(line);
    }
    return lines;
}

long long frameOf(const std::string& line) {
    long long at = -1;
    std::sscanf(line.c_str(), "at %lld", &at);
    return at;
}

TEST_F(RunSteppingTest, LinesHandedInFrameByFrameEndWhereTheBinaryEndsWithThemAsAScript) {
    constexpr long long FRAMES = 1500;
    const auto lines = walkthroughLines("Desert", FRAMES);
    ASSERT_GT(lines.size(), 20u) << "the walkthrough should move the hero well before frame " << FRAMES;

    // The binary, with the lines as a file.
    std::ofstream(dir / "script.txt") << "seed 1\nstart Desert\n"
                                      << [&] {
                                             std::string s;
                                             for (const auto& l : lines) s += l + "\n";
                                             return s;
                                         }();
    const fs::path dumped = dir / "binary.json";
    std::string out;
    ASSERT_EQ(testrun::runGame("--headless --input '" + (dir / "script.txt").string() + "' --frames " +
                                   std::to_string(FRAMES) + " --dump-state '" + dumped.string() + "' --data-dir '" +
                                   (dir / "binary").string() + "'",
                               &out),
              0)
        << out;
    const auto binary = nlohmann::json::parse(testrun::slurp(dumped), nullptr, false);
    ASSERT_FALSE(binary.is_discarded());

    // The same lines handed to a stepped run as the planner hands its own: each just before its frame.
    app::Options o = stepped("Desert");
    nlohmann::json row;
    {
        app::Run run(o);
        ASSERT_FALSE(run.start());
        std::size_t next = 0;
        for (bool done = false; run.nextFrame() < FRAMES && !done;) {
            while (next < lines.size() && frameOf(lines[next]) == run.nextFrame()) {
                std::string why;
                ASSERT_TRUE(run.addInput(lines[next++], &why)) << why;
            }
            ASSERT_FALSE(run.stepFrame(done));
        }
        ASSERT_EQ(run.nextFrame(), FRAMES);
        row = run.stateRow();
        EXPECT_EQ(run.finish(), 0);
    }
    ASSERT_EQ(row.value("screen", ""), "level");
    EXPECT_EQ(row, binary) << "stepped:\n" << row.dump(1) << "\nbinary:\n" << binary.dump(1);
}

TEST_F(RunSteppingTest, ALineThatCouldNeverPlayIsRefusedWithTheReason) {
    app::Options o = stepped("");
    app::Run run(o);
    ASSERT_FALSE(run.start());
    bool done = false;
    for (int i = 0; i < 10; ++i) ASSERT_FALSE(run.stepFrame(done));
    ASSERT_FALSE(done) << "a run fed by its caller goes on until the caller stops";
    const struct {
        const char* line;
        bool accepted;
        const char* why;  // a part of the message
    } cases[] = {
        {"at 9 press Right", false, "frame 10 is the next to play"},
        {"at 10 press Right", true, ""},
        {"at 40 tap Z", true, ""},
        {"at 11 jump", false, "jump"},
        {"at eleven press Z", false, "frame number"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(run.addInput(c.line, &why), c.accepted) << c.line;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.line << ": " << why;
    }
}

}  // namespace
