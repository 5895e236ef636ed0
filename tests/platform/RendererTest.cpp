/*
 * Draws small scenes through the headless platform and checks them in two ways: by the pixels that
 * come out, and by the renderer's running counters of uploads, cached textures, filter renders and
 * rectangle fills. The counters show what pixels cannot, such as a picture drawn again without a
 * new upload. A test calls start() first, then changes the stage and renders; caches carry over
 * from frame to frame, so the number and order of render() calls are part of what is tested.
 */
#include <functional>

#include "HeadlessFixture.h"
#include "runtime/Bitmap.h"
#include "runtime/Mesh.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"

namespace plat::testing {
namespace {

// The shape is drawn from its own (0, 0) and placed by x and y, so a negative scaleX mirrors it
// about its left edge. alpha belongs to the fill, not to the object.
std::shared_ptr<rt::Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics.beginFill(rgb, alpha);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    s->x = x;
    s->y = y;
    return s;
}

rt::BitmapDataPtr solid(int w, int h, std::uint32_t argb) { return std::make_shared<rt::BitmapData>(w, h, true, argb); }

// Left half red, right half blue: two cells of a sheet.
rt::BitmapDataPtr twoCells(int cell) {
    // twoCells(10) is 20 by 10: columns 0 to 9 are red and 10 to 19 blue.
    auto bd = std::make_shared<rt::BitmapData>(2 * cell, cell, true);
    bd->fillRect({0, 0, double(cell), double(cell)}, 0xFFFF0000);
    bd->fillRect({double(cell), 0, double(cell), double(cell)}, 0xFF0000FF);
    return bd;
}

// Compares red, green and blue one by one and ignores alpha. With tol 2, 0x7F7F7F passes for
// 0x808080, but a single channel 3 away fails. The casts to int keep the difference from wrapping
// below zero.
bool near(std::uint32_t a, std::uint32_t b, int tol) {
    for (int s : {16, 8, 0})
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol) return false;
    return true;
}

struct Probe {
    int x, y;
    std::uint32_t rgb;
};
struct SceneCase {
    const char* name;
    std::function<void(rt::Stage&)> build;
    std::vector<Probe> probes;
    // Exact unless a case says otherwise; only scenes whose blending has to round allow a few
    // steps.
    int tolerance = 0;
};

class RendererTest : public HeadlessFixture {};

TEST_F(RendererTest, ScenesLandWherePixelsAreExpected) {
    const std::vector<SceneCase> cases = {
        {"red rect at (10,10)",
         [](rt::Stage& s) { s.addChild(rect(10, 10, 20, 20, 0xFF0000)); },
         {{10, 10, 0xFF0000}, {29, 29, 0xFF0000}, {9, 10, 0}, {30, 15, 0}}},
        {"mirrored bitmap lands left of its x",
         [](rt::Stage& s) {
             auto b = std::make_shared<rt::Bitmap>(solid(10, 10, 0xFF00FF00));
             b->x = 100;
             // The flip is about x, so local columns 0 to 9 land on 99 down to 90 and column 100
             // stays empty.
             b->scaleX = -1;
             s.addChild(b);
         },
         {{95, 5, 0x00FF00}, {90, 5, 0x00FF00}, {100, 5, 0}, {105, 5, 0}}},
        {"half alpha over black",
         [](rt::Stage& s) { s.addChild(rect(0, 0, 20, 20, 0xFFFFFF, 0.5)); },
         {{10, 10, 0x808080}},
         2},
        {"alpha multiplies down the tree",
         [](rt::Stage& s) {
             // 0.5 times 0.5 leaves a quarter of white over black: 255 / 4 is about 64, or 0x40.
             auto outer = std::make_shared<rt::Sprite>();
             outer->alpha = 0.5;
             auto b = std::make_shared<rt::Bitmap>(solid(10, 10, 0xFFFFFFFF));
             b->alpha = 0.5;
             outer->addChild(b);
             s.addChild(outer);
         },
         {{5, 5, 0x404040}},
         2},
        {"nested rotation of 90 degrees",
         [](rt::Stage& s) {
             auto outer = std::make_shared<rt::Sprite>();
             outer->x = 200;
             outer->y = 100;
             outer->rotation = 90;
             auto b = std::make_shared<rt::Bitmap>(solid(10, 4, 0xFFFFFF00));
             // Without the turn the bitmap would cover x 210 to 219 and y 100 to 103, which is why
             // the probe at (215, 102) must be black.
             b->x = 10;
             outer->addChild(b);
             s.addChild(outer);
         },
         // Local (15, 2) turns to (-2, 15) around the sprite's origin.
         {{198, 115, 0xFFFF00}, {215, 102, 0}}},
        {"additive blend adds",
         [](rt::Stage& s) {
             // Channel by channel, 0x40 + 0x20 gives 0x60 red and 0 + 0x10 gives 0x10 blue. A
             // plain opaque fill would leave 0x200010.
             s.addChild(rect(0, 0, 10, 10, 0x400000));
             auto top = rect(0, 0, 10, 10, 0x200010);
             top->blendMode = rt::BlendMode::Add;
             s.addChild(top);
         },
         {{5, 5, 0x600010}},
         1},
        {"a sheet region shows its cell",
         [](rt::Stage& s) {
             // The region starts at the second cell, so blue at its very first pixel shows that no
             // red column leaks in.
             auto b = std::make_shared<rt::Bitmap>(twoCells(10), rt::Rect{10, 0, 10, 10});
             b->x = 300;
             b->y = 200;
             s.addChild(b);
         },
         {{300, 200, 0x0000FF}, {309, 209, 0x0000FF}, {310, 205, 0}}},
        {"a region past the picture's edge is transparent there",
         [](rt::Stage& s) {
             // Columns 15 to 24 are asked of a picture 20 wide. The 5 that exist land on x 300 to
             // 304, and 305 to 309 must stay empty, neither stretched nor wrapped.
             auto b = std::make_shared<rt::Bitmap>(twoCells(10), rt::Rect{15, 0, 10, 10});
             b->x = 300;
             s.addChild(b);
         },
         {{302, 5, 0x0000FF}, {307, 5, 0}}},
        {"concave polygon leaves its notch empty",
         [](rt::Stage& s) {
             // The notch is x 10 to 20 and y 10 to 30, on screen 410 to 420 and 60 to 80. A simple
             // fan of triangles from the first corner would cover (415, 70), so this needs a real
             // split of the polygon.
             auto sh = std::make_shared<rt::Shape>();
             sh->graphics.beginFill(0xFFFFFF);
             sh->graphics.moveTo(0, 0);
             for (auto [x, y] : std::vector<std::pair<double, double>>{
                      {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}})
                 sh->graphics.lineTo(x, y);
             sh->graphics.endFill();
             sh->x = 400;
             sh->y = 50;
             s.addChild(sh);
         },
         {{415, 70, 0}, {405, 70, 0xFFFFFF}, {425, 70, 0xFFFFFF}, {415, 55, 0xFFFFFF}}},
        {"repeating mesh wraps its texture",
         [](rt::Stage& s) {
             auto m = std::make_shared<rt::Mesh>();
             m->texture = twoCells(5);  // 10 wide: red 0-4, blue 5-9
             m->repeat = true;
             // Texture coordinates are in pixels and run to 40 over a picture 10 wide, so it
             // repeats four times. Screen x 12 reads column 2, red, and x 17 reads column 7, blue;
             // 33 and 38 do the same in the last repeat.
             m->vertices = {{0, 0, 0, 0}, {40, 0, 40, 0}, {40, 5, 40, 5}, {0, 5, 0, 5}};
             m->indices = {0, 1, 2, 0, 2, 3};
             m->y = 300;
             s.addChild(m);
         },
         {{12, 302, 0xFF0000}, {17, 302, 0x0000FF}, {33, 302, 0xFF0000}, {38, 302, 0x0000FF}}},
        {"invisible objects are not drawn",
         [](rt::Stage& s) {
             auto r = rect(0, 0, 10, 10, 0xFFFFFF);
             r->visible = false;
             s.addChild(r);
         },
         {{5, 5, 0}}},
    };
    start();
    for (auto& c : cases) {
        // The cases share one platform, so the last scene has to go before the next is built.
        stage().removeChildren();
        c.build(stage());
        platform->render();
        for (auto& p : c.probes) {
            std::uint32_t got = platform->pixel(p.x, p.y) & 0xFFFFFF;
            EXPECT_TRUE(near(got, p.rgb, c.tolerance))
                << c.name << " at (" << p.x << "," << p.y << "): got " << std::hex << got << " want " << p.rgb;
        }
    }
}

// Rectangles skip the triangles (and the scratch surfaces SDL blends triangles through) when
// their edges are on whole pixels; the picture must be the same to the last bit either way.
TEST_F(RendererTest, RectanglesLookTheSameFilledAsDrawnAsTriangles) {
    // Each case is drawn once as triangles and once with fills allowed. A mirrored rectangle still
    // has its edges on whole pixels, x 200 and 300, and may take the shortcut; one starting at
    // 10.5 may not, even when opaque.
    struct RectCase {
        const char* name;
        double x, y, w, h;
        std::uint32_t rgb;
        double alpha;
        double scaleX = 1;
        bool shortcut = true;  // expected to skip the triangles
    };
    const std::vector<RectCase> cases = {
        {"opaque, inside", 20, 30, 200, 100, 0x3366CC, 1},
        {"opaque, over every edge", -50, -40, 800, 500, 0x112233, 1},
        {"translucent black cover", -268, -50, 4000, 400, 0x000000, 0.8},
        {"translucent, fading", 0, 0, 600, 350, 0x000000, 0.31},
        {"translucent colour, partly off", 500, 300, 300, 200, 0xFF8040, 0.55},
        {"barely there", 0, 0, 3000, 2000, 0xFFFFFF, 0.02},
        {"mirrored", 300, 50, 100, 80, 0x20C020, 0.6, -1},
        {"between pixels", 10.5, 20.25, 100, 50, 0xC02020, 0.6, 1, false},
        {"opaque, between pixels", 10.5, 20, 100, 50, 0xC02020, 1, 1, false},
    };
    start();
    // Under the rectangles: a picture with every kind of pixel, and a translucent shape.
    auto back = std::make_shared<rt::BitmapData>(600, 350, true);
    // Red, green and blue vary separately over the picture, so a blend that rounds differently on
    // some values shows up somewhere.
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 600; ++x)
            back->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 7 % 256) << 16 | std::uint32_t(y * 5 % 256) << 8 |
                                       std::uint32_t((x ^ y) & 0xFF));
    // Builds the stage anew each time, so the two drawings of a case differ only in the
    // setRectFills switch.
    auto picture = [&](rt::Stage& s) {
        s.removeChildren();
        s.addChild(std::make_shared<rt::Bitmap>(back));
        s.addChild(rect(40, 40, 60, 60, 0xFFFFFF, 0.5));
    };
    // Keeps all 210,000 pixels with their alpha byte, for a comparison without tolerance.
    auto grab = [&] {
        platform->render();
        std::vector<std::uint32_t> px;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 600; ++x) px.push_back(platform->pixel(x, y));
        return px;
    };
    picture(stage());
    // The scene without the rectangle. Two drawings that both lost it would still be equal, so
    // each case must also differ from this.
    const auto plain = grab();
    for (auto& c : cases) {
        // Indexed by the switch: 0 holds the triangles' picture, 1 the one with fills.
        std::vector<std::uint32_t> shown[2];
        for (bool fills : {false, true}) {
            platform->renderer().setRectFills(fills);
            picture(stage());
            auto r = rect(c.x, c.y, c.w, c.h, c.rgb, c.alpha);
            r->scaleX = c.scaleX;
            stage().addChild(r);
            // The counter runs on over the whole test, so only its growth during this one frame
            // counts: 2 when the rectangle and the square under it are both filled, 1 when only
            // the square is, 0 with fills off.
            const auto before = platform->renderer().rectFills();
            shown[fills] = grab();
            // The translucent square under it is one too.
            EXPECT_EQ(platform->renderer().rectFills() - before, fills ? (c.shortcut ? 2u : 1u) : 0u) << c.name;
        }
        EXPECT_TRUE(shown[0] == shown[1]) << c.name;
        EXPECT_TRUE(shown[1] != plain) << c.name << ": the rectangle shows";
    }
}

TEST_F(RendererTest, ChangedPictureIsUploadedAgain) {
    start();
    auto bd = solid(10, 10, 0xFFFF0000);
    stage().addChild(std::make_shared<rt::Bitmap>(bd));
    EXPECT_EQ(frame(5, 5), 0xFF0000u);
    // Taken after the first frame, so the upload that frame needed is already counted.
    const auto uploads = platform->renderer().textureUploads();
    EXPECT_EQ(frame(5, 5), 0xFF0000u);
    EXPECT_EQ(platform->renderer().textureUploads(), uploads);  // unchanged: no upload
    // The bitmap object stays the same and only its pixels change, so a cache that went by the
    // object alone would go on showing red.
    bd->fillRect({0, 0, 10, 10}, 0xFF0000FF);
    EXPECT_EQ(frame(5, 5), 0x0000FFu);
}

TEST_F(RendererTest, DeadPicturesLeaveTheTextureCache) {
    start();
    // The test keeps no pointer of its own to the picture, so taking the bitmap off the stage lets
    // go of it.
    stage().addChild(std::make_shared<rt::Bitmap>(solid(4, 4, 0xFFFFFFFF)));
    platform->render();
    EXPECT_EQ(platform->renderer().cachedTextures(), 1u);
    stage().removeChildren();
    // The texture need not go at once; 240 frames are enough for the cache to drop it.
    for (int i = 0; i < 240; ++i) platform->render();
    EXPECT_EQ(platform->renderer().cachedTextures(), 0u);
}

// The menu's pictures stay loaded while a level plays; their textures need not.
TEST_F(RendererTest, PicturesNotDrawnForAWhileGiveUpTheirTexturesUntilShownAgain) {
    start();
    // Unlike the dead picture above, this one stays alive through menu and shown: its texture must
    // go because it is not drawn, not because its owner has gone.
    auto menu = solid(300, 200, 0xFF336699);
    auto shown = std::make_shared<rt::Bitmap>(menu);
    stage().addChild(shown);
    EXPECT_EQ(frame(5, 5), 0x336699u);
    EXPECT_EQ(platform->renderer().cachedTextures(), 1u);
    shown->visible = false;
    for (int i = 0; i < 240; ++i) platform->render();
    EXPECT_EQ(platform->renderer().cachedTextures(), 0u);
    const auto uploads = platform->renderer().textureUploads();
    shown->visible = true;
    EXPECT_EQ(frame(5, 5), 0x336699u);
    // Exactly one more upload: the picture comes back from its pixels in the first frame that
    // shows it.
    EXPECT_EQ(platform->renderer().textureUploads(), uploads + 1);
    // A picture whose pixels went after its upload keeps its texture: nothing to make it again from.
    auto once = solid(20, 20, 0xFFAA0000);
    // Has to be set before the first draw, since that is when the upload happens.
    once->discardAfterUpload = true;
    auto gone = std::make_shared<rt::Bitmap>(once);
    // Clear of the menu picture, which covers x 0 to 299, so the probe at 405 sees this bitmap
    // alone.
    gone->x = 400;
    stage().addChild(gone);
    EXPECT_EQ(frame(405, 5), 0xAA0000u);
    gone->visible = false;
    for (int i = 0; i < 240; ++i) platform->render();
    gone->visible = true;
    EXPECT_EQ(frame(405, 5), 0xAA0000u);
}

// The filtered result is kept and drawn again for as long as the content and the filter settings
// stay the same; the object's own position and alpha are applied when it is placed.
// filterRenders() counts how often the result had to be made.
TEST_F(RendererTest, FilteredObjectIsDrawnOnceUntilItsContentChanges) {
    start();
    auto sp = std::make_shared<rt::Sprite>();
    auto child = rect(0, 0, 20, 20, 0xFF0000);
    sp->addChild(child);
    rt::BitmapFilter glow;
    glow.color = 0x00FF00;
    glow.blurX = glow.blurY = 6;
    glow.strength = 2;
    // The list holds a copy, so the later change of colour goes through sp->filters[0] and not
    // through glow.
    sp->filters = {glow};
    sp->x = 100;
    sp->y = 100;
    stage().addChild(sp);

    platform->render();
    EXPECT_EQ(platform->renderer().filterRenders(), 1u);
    // The square covers 100 to 119: x 110 is inside it, 98 is 2 pixels out and in the glow, and 90
    // is beyond its reach.
    EXPECT_EQ(platform->pixel(110, 110) & 0xFFFFFF, 0xFF0000u);  // the object itself
    EXPECT_GT((platform->pixel(98, 110) >> 8) & 0xFF, 0x40u) << "no glow";  // the glow around it
    EXPECT_EQ(platform->pixel(90, 110) & 0xFFFFFF, 0u);  // and nothing far off

    for (int i = 0; i < 5; ++i) platform->render();
    sp->x = 200;  // moving does not change what it draws
    sp->alpha = 0.8;
    // One render for both changes: neither the move nor the alpha may cost a new filter pass.
    platform->render();
    EXPECT_EQ(platform->renderer().filterRenders(), 1u);

    child->x = 5;  // a child moving inside does
    platform->render();
    EXPECT_EQ(platform->renderer().filterRenders(), 2u);
    // The content is unchanged here, so the filter's own settings must count as well.
    sp->filters[0].color = 0x0000FF;
    platform->render();
    EXPECT_EQ(platform->renderer().filterRenders(), 3u);
}

TEST_F(RendererTest, DropShadowFallsAlongItsAngle) {
    start();
    auto s = rect(100, 100, 20, 20, 0xFFFFFF);
    rt::BitmapFilter shadow;
    shadow.type = rt::BitmapFilter::Type::DropShadow;
    shadow.color = 0xFF0000;
    shadow.distance = 6;
    shadow.angle = 0;  // to the right
    // With no blur and full strength the shadow is a hard-edged copy moved 6 to the right, over x
    // 106 to 125. That makes 123 pure red, 97 empty, and 110 white because the object lies on top.
    shadow.blurX = shadow.blurY = 0;
    shadow.strength = 1;
    s->filters = {shadow};
    stage().addChild(s);
    platform->render();
    EXPECT_EQ(platform->pixel(123, 110) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(platform->pixel(97, 110) & 0xFFFFFF, 0u);
    EXPECT_EQ(platform->pixel(110, 110) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(RendererTest, DrawToBitmapCopiesAnObjectAtItsOrigin) {
    start();
    // The hook is reached through the runtime, so it must be in place before the call below.
    ASSERT_TRUE(rt::Runtime::get().drawToBitmap);
    auto s = rect(50, 50, 4, 4, 0x00FF00);  // its own position is left out
    // If the position counted, the square at (50, 50) would miss this 8 by 8 bitmap altogether. It
    // fills 0 to 3 instead, and (6, 6) stays clear.
    rt::BitmapData out(8, 8, true);
    rt::Runtime::get().drawToBitmap(*s, out);
    EXPECT_EQ(out.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(out.getPixel32(6, 6), 0u);
}

TEST_F(RendererTest, ScreenshotIsA600By350Png) {
    start();
    stage().addChild(rect(10, 10, 20, 20, 0xFF0000));
    platform->render();
    std::string err;
    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(platform->screenshot(shot.string(), &err)) << err;
    // Read back from disk, so the saved file itself is checked and not the platform's memory.
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 600);
    EXPECT_EQ(s->h, 350);
    // A PNG may load in another pixel layout, so it is converted before its pixels are read as
    // 32-bit ARGB.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<std::uint32_t*>(c->pixels)[15 * (c->pitch / 4) + 15] & 0xFFFFFF, 0xFF0000u);
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);

    // The missing folder makes the save fail, and the message must name the path so that the user
    // can tell which file it was.
    const std::string bad = (dir / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(platform->screenshot(bad, &err));
    EXPECT_NE(err.find(bad), std::string::npos) << err;
}

}  // namespace
}  // namespace plat::testing
