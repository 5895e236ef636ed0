// The real program, run the way players and scripts run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int code;
    std::string output;
};

Outcome runGame(const std::string& args) {
    std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy '" TEZRIN_EXE "' " + args + " 2>&1";
    Outcome r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string data() const { return "--data-dir '" + dir.string() + "'"; }
    fs::path dir;
};
}  // namespace

TEST_F(CommandLineTest, MalformedValuesGetOneMessageAndExitCodeTwo) {
    const char* cases[] = {"--frames abc", "--frames -3", "--scale 0", "--scale x", "--seed 1.5", "--start Moon", "--renderer vulkan", "--no-such-option"};
    for (const char* c : cases) {
        Outcome r = runGame(std::string("--headless ") + c);
        EXPECT_EQ(r.code, 2) << c << "\n" << r.output;
        EXPECT_NE(r.output.find("tezrin: "), std::string::npos) << c;
    }
}

TEST_F(CommandLineTest, HeadlessScreenshotNeedsNoDisplay) {
    fs::path png = dir / "shot.png";
    Outcome r = runGame("--headless --frames 120 --screenshot '" + png.string() + "' " + data());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(png, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    ASSERT_TRUE(in);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    int w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    int h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 350);
}

TEST_F(CommandLineTest, AMissingAssetFolderNamesItAndExitsWithOne) {
    Outcome r = runGame("--headless --frames 2 --assets '" + (dir / "nothing").string() + "' " + data());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("nothing"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, AnUndecodablePictureNamesTheFileAndExitsWithOne) {
    // A copy of the real assets with one picture broken.
    fs::path assets = dir / "assets";
    fs::copy(TEZRIN_ASSET_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "img" / "coin.png", std::ios::trunc) << "not a picture";
    Outcome r = runGame("--headless --frames 2 --assets '" + assets.string() + "' " + data());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("coin.png"), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, ACorruptSaveIsMovedAsideAndTheGameStartsFresh) {
    fs::path app = dir / "com.orvantis.games.Tezrin";
    fs::create_directories(app);
    std::ofstream(app / "progress.json") << "{\"progress\": {\"DesertScore\": 12";  // cut off mid-write
    Outcome r = runGame("--headless --frames 5 " + data());
    EXPECT_EQ(r.code, 0) << r.output;
    bool movedAside = false;
    for (auto& e : fs::directory_iterator(app))
        if (e.path().filename().string().rfind("progress.json.corrupt-", 0) == 0) {
            movedAside = true;
            std::ifstream in(e.path());
            std::string kept((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(kept, "{\"progress\": {\"DesertScore\": 12");
        }
    EXPECT_TRUE(movedAside);
}
