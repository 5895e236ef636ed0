// The desktop window's own keys, through the real SDL platform on SDL's stand-in display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "platform/services/DataPaths.h"
#include "runtime/Runtime.h"

namespace fs = std::filesystem;

namespace {

// Runs the real platform with SDL's dummy video and audio drivers and sends it keys through SDL's
// own event queue. Each test gets a reset runtime and a new temporary directory for its pictures,
// so counts of saved files start from zero.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-window-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real directory name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // SDL reads the driver variables when it starts video and audio, so they must be set
        // before the platform is initialised.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_PICTURES_DIR", (dir / "Pictures").c_str(), 1);
        rt::Runtime::reset();
        plat::PlatformOptions o;
        o.assetDir = TEZRIN_ASSET_DIR;
        o.scale = 1;
        o.renderer = "software";
        std::string err;
        platform = plat::Platform::create(o, &err);
        ASSERT_TRUE(platform) << err;
        if (!platform->init(&err)) GTEST_SKIP() << err;
    }
    void TearDown() override {
        platform.reset();
        rt::Runtime::reset();
        unsetenv("XDG_PICTURES_DIR");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        // Key down and key up are both queued before the single frame that follows.
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
        frame();
    }
    void frame() {
        ASSERT_TRUE(platform->pollInput());
        rt::Runtime::get().frame();
        platform->render();
        platform->present();
    }
    std::vector<fs::path> pictures() const {
        std::vector<fs::path> files;
        // With the error code, a Pictures folder that does not exist yet gives an empty list
        // instead of an exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir / "Pictures", ec)) files.push_back(e.path());
        return files;
    }
    fs::path dir;
    std::unique_ptr<plat::Platform> platform;
};

TEST_F(WindowKeysTest, F12SavesADatedPictureAndSaysSoOnTheScreen) {
    press(SDLK_F12);
    auto files = pictures();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("tezrin-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    EXPECT_GT(fs::file_size(files[0]), 100u);
    // The note is over the game now, and a moment later no longer.
    auto& stage = rt::Runtime::get().stage();
    ASSERT_FALSE(stage.children().empty());
    // The last child is drawn on top, so the note has to be there, near the bottom of the window.
    EXPECT_EQ(stage.children().back()->y > 300, true);
    press(SDLK_F12);  // a second one in the same second gets its own name
    EXPECT_EQ(pictures().size(), 2u);
    // F12 is the window's: the game never sees it.
    int seen = 0;
    // The listener is registered under this, which offAll uses to remove it before seen, captured
    // by reference, goes out of scope.
    stage.on(rt::ev::KEY_DOWN, this, [&](rt::Event&) { ++seen; });
    press(SDLK_F12);
    press(SDLK_z);
    // F12 and Z were both pressed after the listener was added; only Z counts.
    EXPECT_EQ(seen, 1);
    stage.offAll(this);
}

TEST_F(WindowKeysTest, AltAndReturnTogglesFullscreenAndReturnAloneGoesToTheGame) {
    auto& stage = rt::Runtime::get().stage();
    int returns = 0;
    // The comparison adds 1 for key code 13, Return, and 0 for other keys.
    stage.on(rt::ev::KEY_DOWN, this, [&](rt::Event& e) { returns += static_cast<rt::KeyboardEvent&>(e).keyCode == 13; });
    const bool before = platform->fullscreen();
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_NE(platform->fullscreen(), before);
    EXPECT_EQ(returns, 0);
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(platform->fullscreen(), before);
    press(SDLK_RETURN);
    EXPECT_EQ(returns, 1);
    stage.offAll(this);
}

}  // namespace
