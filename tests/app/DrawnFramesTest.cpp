// A headless run draws only the frames it writes out. This plays the start of the Desert
// walkthrough twice, once drawing every frame and once drawing only the screenshot frames, and
// holds the two to the byte: every dump row and every picture. The slice covers the start screen,
// the fade into the level, notes, running, jumping and throwing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {
constexpr int FRAMES = 1800;
const std::vector<int> SHOTS = {300, 640, 1100, 1500};

class DrawnFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-drawn-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void play(const std::string& tag, const std::string& extra) {
        fs::create_directories(dir / tag);
        std::string args = "--headless --input '" TEZRIN_SOURCE_DIR "/tests/walkthroughs/Desert.txt' --frames " +
            std::to_string(FRAMES) + " --dump-every 1 --dump-state '" + (dir / tag / "dump.jsonl").string() +
            "' --data-dir '" + (dir / tag / "data").string() + "' --screenshot '" + (dir / tag / "shot-%d.png").string() +
            "'";
        for (int f : SHOTS) args += " --screenshot-at " + std::to_string(f);
        std::string out;
        ASSERT_EQ(testrun::runGame(args + " " + extra, &out), 0) << out;
    }
    std::string shot(const std::string& tag, int frame) {
        return testrun::slurp(dir / tag / ("shot-" + std::to_string(frame) + ".png"));
    }
    fs::path dir;
};
}  // namespace

TEST_F(DrawnFramesTest, SkippingUnseenFramesChangesNoDumpRowAndNoPicture) {
    play("every", "--draw-every-frame");
    play("seen", "");
    const std::string every = testrun::slurp(dir / "every" / "dump.jsonl");
    const std::string seen = testrun::slurp(dir / "seen" / "dump.jsonl");
    ASSERT_GT(std::count(every.begin(), every.end(), '\n'), FRAMES - 1) << "a dump row for every frame";
    if (every != seen) {
        // Name the first row that differs rather than print two megabytes.
        std::size_t at = 0;
        while (at < every.size() && at < seen.size() && every[at] == seen[at]) ++at;
        const long row = std::count(every.begin(), every.begin() + long(at), '\n');
        FAIL() << "the dumps part at row " << row;
    }
    std::vector<int> frames = SHOTS;
    frames.push_back(FRAMES - 1);
    for (int f : frames) {
        const std::string a = shot("every", f), b = shot("seen", f);
        ASSERT_FALSE(a.empty()) << "no screenshot at frame " << f;
        EXPECT_TRUE(a == b) << "the picture at frame " << f << " differs";
    }
    // The pictures are of a moving game, not one frame written five times.
    EXPECT_FALSE(shot("seen", SHOTS.front()) == shot("seen", SHOTS.back()));
}
