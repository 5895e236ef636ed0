// The planner sets the game up as the binary does: a level picture missing or broken stops it at
// once with the binary's message naming the file, instead of planning a script the binary would
// refuse to play (or playing on with a level that never loaded).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

struct Damage {
    const char* name;
    const char* file;  // in levels/
    bool remove;  // else cut in half
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class WalkPlannerAssetsTest : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-planner-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_P(WalkPlannerAssetsTest, StopsAtTheStartNamingTheFile) {
    const Damage& d = GetParam();
    // The real assets, with a copy of the levels folder to break.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(TEZRIN_ASSET_DIR))
        if (entry.path().filename() != "levels")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::copy(fs::path(TEZRIN_ASSET_DIR) / "levels", assets / "levels", fs::copy_options::recursive);
    const fs::path file = assets / "levels" / d.file;
    if (d.remove) {
        fs::remove(file);
    } else {
        std::string bytes = testrun::slurp(file);
        ASSERT_GT(bytes.size(), 100u);
        bytes.resize(bytes.size() / 2);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    const std::string cmd =
        std::string("env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" TEZRIN_WALKTHROUGH_EXE
                    "' --level Desert --jobs 1 --assets '") +
        assets.string() + "' --out '" + (dir / "out.txt").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find(d.file), std::string::npos) << out;
    EXPECT_EQ(testrun::slurp(dir / "out.txt").find("\nat "), std::string::npos) << "no line planned";
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkPlannerAssetsTest,
                         ::testing::Values(Damage{"AnotherLevelsArtMissing", "City_art.png", true},
                                           Damage{"ThePlannedLevelsMapCut", "Desert_map.png", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
