// Each level played headless from the walk script of bench/: the run repeats to the byte, and its
// end state hashes to a recorded value, so a change of behaviour anywhere in a level shows up here.
// When a change of behaviour is meant, update the hash and say why in the commit message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Golden {
    const char* level;
    const char* stateHash;
};

// 900 frames (15 s) of bench/walk-LEVEL.txt, seed 1.
constexpr Golden GOLDEN[] = {
    {"Desert", "3df520383d88e245"},  // the sand at the sandstone step's foot made walkable
    {"City", "d59aab08dad2703d"},  // the shop narrower again: the hero stands beside the drums and hits the bottom one
    {"Forest", "fb7abdaa1c6097c8"},  // the red fat goblin by the lamp rock stands further west
    {"Castle", "7467fdbf481846f7"},
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LevelReplayTest : public ::testing::TestWithParam<Golden> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-replay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string runOnce(const std::string& tag) {
        fs::path out = dir / (tag + ".json");
        std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '" TEZRIN_EXE "' --headless --start ") +
            GetParam().level + " --input '" TEZRIN_SOURCE_DIR "/bench/walk-" + GetParam().level +
            ".txt' --frames 900 --dump-state '" + out.string() + "' --data-dir '" + (dir / tag).string() +
            "' >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        return slurp(out);
    }
    fs::path dir;
};
}  // namespace

TEST_P(LevelReplayTest, RepeatsExactlyAndMatchesTheRecordedState) {
    std::string a = runOnce("a"), b = runOnce("b");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    auto d = nlohmann::json::parse(a);
    ASSERT_TRUE(d["level"].is_object());
    EXPECT_EQ(d["level"]["name"], GetParam().level);
    EXPECT_EQ(d["screen"], "level");
    // The hero came out of the door and moved on from it.
    ASSERT_TRUE(d["level"]["hero"].is_object());
    EXPECT_GT(d["level"]["hero"]["x"].get<double>(), d["level"]["door"]["x"].get<double>() + 100);
    EXPECT_EQ(d["stateHash"], GetParam().stateHash);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, ::testing::ValuesIn(GOLDEN),
                         [](const auto& p) { return std::string(p.param.level); });
