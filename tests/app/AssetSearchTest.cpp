/*
 * Checks how app::findAssets picks the asset folder: a folder named by option or environment value
 * first, then the one beside the program, the shared one and the compiled-in one. Each test builds
 * its candidates inside a new temporary folder and passes their paths in, so assets installed on
 * the machine play no part. The fixture's find() makes the call, and makeAssets() decides which
 * candidates qualify.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AssetSearch.h"

namespace fs = std::filesystem;

namespace {

class AssetSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-assets-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs the string's own writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Just the program's folder is made; the candidates do not exist until a test creates
        // them.
        fs::create_directories(bin());
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing out of the teardown.
        fs::remove_all(root, ec);
    }
    fs::path bin() const { return root / "prefix" / "bin"; }
    fs::path shared() const { return root / "prefix" / "share" / "tezrin"; }
    fs::path compiledIn() const { return root / "usr" / "share" / "tezrin"; }
    // With `complete` false the music folder is left out, which makes the set one part short.
    static void makeAssets(const fs::path& dir, bool complete = true) {
        for (const char* sub : {"fonts", "img", "snd", "music"})
            if (complete || std::string(sub) != "music") fs::create_directories(dir / sub);
    }
    // The environment value is a plain argument here, so the variables of the test run do not
    // matter.
    app::AssetSearch find(const std::string& option = "", const std::string& env = "") const {
        return app::findAssets(option, env, bin(), compiledIn());
    }
    fs::path root;
};

TEST_F(AssetSearchTest, ANamedFolderIsTakenAsGivenEvenWhenOthersHoldAssets) {
    makeAssets(bin() / "assets");
    // Neither named folder holds assets and a good one lies beside the program, yet the name is
    // returned unchanged, the option ahead of the environment.
    EXPECT_EQ(find("/named/by/option", "/named/by/env").found, "/named/by/option");
    EXPECT_EQ(find("", "/named/by/env").found, "/named/by/env");
}

TEST_F(AssetSearchTest, FoldersAreTriedInOrderAndTheFirstThatHoldsAssetsWins) {
    struct Case {
        bool nextToProgram, sharedBesideProgram, installed;
        int expected;  // index into the candidates, -1 for none
    };
    const Case cases[] = {
        {true, true, true, 0},  {false, true, true, 1},    {false, false, true, 2},
        {true, false, true, 0}, {false, false, false, -1},
    };
    for (const Case& c : cases) {
        // The rows share one root, so folders left by the row before must go first.
        fs::remove_all(bin() / "assets");
        fs::remove_all(shared());
        fs::remove_all(compiledIn());
        if (c.nextToProgram) makeAssets(bin() / "assets");
        if (c.sharedBesideProgram) makeAssets(shared());
        if (c.installed) makeAssets(compiledIn());
        const fs::path candidates[] = {bin() / "assets", shared(), compiledIn()};
        app::AssetSearch s = find();
        // An expected -1 stands for an empty result; the three flags printed on failure tell which
        // row it was.
        EXPECT_EQ(s.found, c.expected < 0 ? std::string() : candidates[c.expected].string())
            << c.nextToProgram << c.sharedBesideProgram << c.installed;
    }
}

TEST_F(AssetSearchTest, AFolderMissingOnePartIsPassedOver) {
    makeAssets(bin() / "assets", false);
    makeAssets(compiledIn());
    EXPECT_EQ(find().found, compiledIn().string());
}

TEST_F(AssetSearchTest, WhenNothingQualifiesTheMessageNamesEveryFolderTriedAndTheWayOut) {
    app::AssetSearch s = find();
    // The message is looked at only after the search is known to have failed with all three
    // folders listed.
    ASSERT_TRUE(s.found.empty());
    ASSERT_EQ(s.tried.size(), 3u);
    const std::string m = s.message();
    for (const auto& t : s.tried) EXPECT_NE(m.find(t), std::string::npos) << m;
    EXPECT_NE(m.find("--assets"), std::string::npos) << m;
    EXPECT_NE(m.find("TEZRIN_ASSETS"), std::string::npos) << m;
}

}  // namespace
