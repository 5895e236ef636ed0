/*
 * Draws text with the built fonts through the headless platform and checks the pixels that come
 * out. The fonts found under TEZRIN_ASSET_DIR are copied into the fixture's directory, loaded and
 * measured through the runtime's text engine, then one is used by a TextField on the stage, which
 * is rendered and scanned pixel by pixel. The test skips itself when either of the two fonts it
 * needs is absent.
 */
#include "HeadlessFixture.h"
#include "platform/sdl/AssetLoader.h"
#include "runtime/TextField.h"

namespace plat::testing {
namespace {

class TextRenderTest : public HeadlessFixture {};

TEST_F(TextRenderTest, RealFontsDrawInsideTheField) {
    const fs::path fonts = fs::path(TEZRIN_ASSET_DIR) / "fonts";
    // Each font keeps its own format's extension (.ttf or .otf).
    auto built = [&](const std::string& stem) {
        for (const char* ext : {".ttf", ".otf"})
            if (fs::exists(fonts / (stem + ext))) return fonts / (stem + ext);
        return fs::path();
    };
    if (built("arabolic").empty() || built("cmonnear").empty()) GTEST_SKIP() << "fonts not built";
    fs::create_directories(dir / "fonts");
    // The bold face is optional: without it the copy is skipped, while the other two were checked
    // above.
    for (auto stem : {"arabolic", "arabolic-bold", "cmonnear"})
        if (auto f = built(stem); !f.empty())
            fs::copy_file(f, dir / "fonts" / f.filename(), fs::copy_options::overwrite_existing);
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
            // Black counts as empty stage, so only lit pixels are held to the box.
            if (!p) continue;
            bool in = x >= 50 && y >= 40 && x < 50 + t->boxWidth() && y < 40 + t->boxHeight();
            if (!in) ++outside;
            // Exact matches count fully covered pixels; a blended shade at a glyph's edge adds to
            // neither total.
            if (p == 0x00FF00) ++green;
            if (p == 0xFFFFFF) ++white;
        }
    EXPECT_GT(green, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace plat::testing
