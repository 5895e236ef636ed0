#include "HeadlessFixture.h"
#include "platform/sdl/AssetLoader.h"
#include "runtime/TextField.h"

namespace plat::testing {
namespace {

class TextRenderTest : public HeadlessFixture {};

TEST_F(TextRenderTest, RealFontsDrawInsideTheField) {
    const fs::path fonts = fs::path(TEZRIN_ASSET_DIR) / "fonts";
    if (!fs::exists(fonts / "arabolic.ttf") || !fs::exists(fonts / "cmonnear.ttf")) GTEST_SKIP() << "fonts not built";
    fs::create_directories(dir / "fonts");
    for (auto f : {"arabolic.ttf", "arabolic-bold.ttf", "cmonnear.ttf"})
        if (fs::exists(fonts / f)) fs::copy_file(fonts / f, dir / "fonts" / f, fs::copy_options::overwrite_existing);
    start();
    ASSERT_TRUE(platform->loader().loadAll()) << platform->loader().error();
    auto& eng = rt::Runtime::get().textEngine();
    EXPECT_TRUE(eng.hasFont("_arabolic"));
    EXPECT_TRUE(eng.hasFont("_CMONNEAR"));
    // The two faces differ, and an unknown name measures like the default.
    EXPECT_NE(eng.measure("_arabolic", 20, false, "Tezrin"), eng.measure("_CMONNEAR", 20, false, "Tezrin"));
    EXPECT_EQ(eng.measure("NoSuchFont", 20, false, "Tezrin"), eng.measure("_arabolic", 20, false, "Tezrin"));

    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_CMONNEAR";
    f.size = 24;
    f.color = 0xFFFFFF;
    t->setDefaultTextFormat(f);
    t->setAutoSize(rt::AutoSize::Left);
    t->setHtmlText("<font color='#00FF00'>GO</font> <u>now</u>");
    t->x = 50;
    t->y = 40;
    stage().addChild(t);
    platform->render();

    int green = 0, white = 0, outside = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 600; ++x) {
            std::uint32_t p = platform->pixel(x, y) & 0xFFFFFF;
            if (!p) continue;
            bool in = x >= 50 && y >= 40 && x < 50 + t->boxWidth() && y < 40 + t->boxHeight();
            if (!in) ++outside;
            if (p == 0x00FF00) ++green;
            if (p == 0xFFFFFF) ++white;
        }
    EXPECT_GT(green, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace plat::testing
