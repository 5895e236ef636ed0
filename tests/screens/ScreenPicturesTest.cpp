// The screens drawn by the real renderer over the built assets: what shows when, and that no picture
// is missing (a missing one draws magenta checks). Each picture is also written to build/screens/.
#include <filesystem>

#include "ads/MySplash.h"
#include "data/GameData.h"
#include "kit/Delayer.h"
#include "platform/sdl/AssetLoader.h"
#include "../platform/HeadlessFixture.h"
#include "promo/HarbexSpash.h"
#include "screen/GameOver.h"
#include "kit/ui/MButton.h"

namespace {
using plat::testing::HeadlessFixture;

class ScreenPictures : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        start(TEZRIN_ASSET_DIR);
        ASSERT_TRUE(platform->loader().loadAll()) << platform->loader().error();
        Delayer::cleanUp();
    }
    void until(double ms) {
        while (rt::Runtime::get().clock().now() < ms) rt::Runtime::get().frame();
        platform->render();
    }
    // Pixels of the last render inside a box that are near white.
    int whiteIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint32_t p = platform->pixel(x, y);
                if (((p >> 16) & 0xFF) > 230 && ((p >> 8) & 0xFF) > 230 && (p & 0xFF) > 230) ++n;
            }
        return n;
    }
    bool placeholderShown() {
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 600; ++x)
                if ((platform->pixel(x, y) & 0xFFFFFF) == 0xFF00FF) return true;
        return false;
    }
    void save(const std::string& name) {
        std::filesystem::create_directories(TEZRIN_BINARY_DIR "/screens");
        std::string err;
        EXPECT_TRUE(platform->screenshot(std::string(TEZRIN_BINARY_DIR "/screens/") + name + ".png", &err)) << err;
    }
};
}  // namespace

TEST_F(ScreenPictures, GameOverShowsItsTextsInTurnOverItsOwnPicture) {
    GameData::store("totalScore", 2450);
    auto g = GameOver::make();
    stage().addChild(g);
    until(900);
    EXPECT_EQ(whiteIn(150, 100, 450, 145), 0);
    until(2100);
    EXPECT_GT(whiteIn(150, 100, 450, 145), 50);  // "Game Over"
    EXPECT_EQ(whiteIn(150, 236, 450, 265), 0);  // the button is not shown yet
    until(4000);
    EXPECT_GT(whiteIn(150, 150, 450, 180), 30);  // "Your score : 2450"
    EXPECT_GT(whiteIn(150, 240, 450, 265), 30);  // "Back to main screen"
    EXPECT_FALSE(placeholderShown());
    save("gameover");
}

TEST_F(ScreenPictures, ThePromotionSplashDrawsItsFieldAndLeavesNothingBehind) {
    auto holder = std::make_shared<rt::Sprite>();
    stage().addChild(holder);
    HarbexSpash::create(
        *holder, 600, 350, [] {}, "tezrin");
    until(1300);
    EXPECT_EQ(platform->pixel(5, 5) & 0xFFFFFF, HarbexSpash::BACKGROUND);
    until(4500);
    EXPECT_FALSE(placeholderShown());
    save("promotion-splash");
    until(7600);
    EXPECT_EQ(platform->pixel(5, 5) & 0xFFFFFF, 0x000000u);
}

TEST_F(ScreenPictures, TheAffiliateSplashShowsItsPicture) {
    auto s = MySplash::make([] {});
    stage().addChild(s);
    until(1500);
    EXPECT_FALSE(placeholderShown());
    EXPECT_NE(platform->pixel(300, 175) & 0xFFFFFF, 0x000000u);
    save("affiliate-splash");
}
