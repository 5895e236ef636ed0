// Level artwork and backdrops are uploaded a tile at a time, as they come on screen, and their
// tiles go again once off screen for a while; what is drawn must not change.
#include "HeadlessFixture.h"
#include "platform/sdl/TextureCache.h"
#include "runtime/Bitmap.h"

namespace plat::testing {
namespace {

constexpr int TILE = TextureCache::TILE;

// A wide picture whose colour says where each pixel came from, so that a tile put in the wrong
// place or drawn from the wrong part shows.
std::uint32_t colourAt(int x, int y) {
    return 0xFF000000u | (std::uint32_t(x & 0xFF) << 16) | (std::uint32_t(y & 0xFF) << 8) |
        std::uint32_t((x >> 8) * 16);
}

rt::BitmapDataPtr landscape(int w, int h) {
    auto bd = std::make_shared<rt::BitmapData>(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bd->data()[size_t(y) * w + x] = colourAt(x, y);
    bd->markChanged();
    bd->discardAfterUpload = true;  // as a level marks its artwork
    return bd;
}

class TiledPictureTest : public HeadlessFixture {};

TEST_F(TiledPictureTest, OnlyTilesOnScreenAreUploadedAndTheyDrawThePicture) {
    start();
    const int w = 24 * TILE, h = 3 * TILE;
    const size_t perColumn = size_t(h + TILE - 1) / TILE;
    // Scroll the way a level does (whole and half units), checking seams and corners each time.
    for (double scroll : {0.0, -1.0 * TILE, -7.5 * TILE, -double(w - Platform::WIDTH)}) {
        stage().removeChildren();
        auto bmp = std::make_shared<rt::Bitmap>(landscape(w, h));
        bmp->x = scroll;
        stage().addChild(bmp);
        const size_t before = platform->renderer().liveTiles();
        platform->render();
        const int sx = int(std::floor(-scroll));
        for (auto [px, py] :
             {std::pair{0, 0}, {TILE - sx % TILE - 1, TILE - 1}, {TILE - sx % TILE, TILE}, {599, 349}}) {
            if (px < 0 || px >= Platform::WIDTH) continue;
            EXPECT_EQ(platform->pixel(px, py) & 0xFFFFFF, colourAt(px + int(std::ceil(-scroll)), py) & 0xFFFFFF)
                << "scroll " << scroll << " at (" << px << "," << py << ")";
        }
        // The window is 600 x 350: a few columns of tiles show, however wide the picture.
        const size_t made = platform->renderer().liveTiles() - before;
        EXPECT_GE(made, size_t(Platform::WIDTH / TILE));
        EXPECT_LE(made, size_t(Platform::WIDTH / TILE + 2) * perColumn) << "scroll " << scroll;
        EXPECT_FALSE(bmp->bitmapData()->pixelsDiscarded()) << "the tiles are made from the pixels";
    }
}

// The sky above a level's ground is clear: its tiles would blend nothing over what is below.
TEST_F(TiledPictureTest, ClearTilesAreNeverUploadedAndThePictureIsTheSame) {
    start();
    const int w = 6 * TILE, h = 3 * TILE;
    auto art = landscape(w, h);
    // The top row of tiles clear, but for one pixel in the second tile; a clear pixel with a colour.
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < w; ++x) art->data()[size_t(y) * w + x] = 0;
    art->data()[size_t(5) * w + TILE + 7] = 0x80FFFFFFu;
    art->data()[size_t(9) * w + 3] = 0x00FFFFFFu;
    art->markChanged();
    auto under = std::make_shared<rt::BitmapData>(600, 350, true, 0xFF203040u);
    stage().addChild(std::make_shared<rt::Bitmap>(under));
    stage().addChild(std::make_shared<rt::Bitmap>(art));
    platform->render();
    // On screen: 5 columns of 3 rows, 4 of the top row clear; and the plain picture under them.
    EXPECT_EQ(platform->renderer().liveTiles(), size_t(5 * 3 - 4 + 1));
    EXPECT_EQ(platform->pixel(3, 9) & 0xFFFFFF, 0x203040u);
    EXPECT_EQ(platform->pixel(300, 60) & 0xFFFFFF, 0x203040u);
    EXPECT_NE(platform->pixel(TILE + 7, 5) & 0xFFFFFF, 0x203040u) << "the one pixel in a clear row shows";
    EXPECT_EQ(platform->pixel(200, TILE + 5) & 0xFFFFFF, colourAt(200, TILE + 5) & 0xFFFFFF);
}

// Drawing in software the tiles are all made at once and the picture gives its pixels up: the
// same picture at every scroll, from the tiles alone, none made again.
TEST_F(TiledPictureTest, WholeTilesDrawThePictureFromTheTilesAlone) {
    start();
    platform->renderer().setWholeTiles(true);
    const int w = 10 * TILE + 17, h = 3 * TILE - 5;
    auto art = landscape(w, h);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < 4 * TILE; ++x) art->data()[size_t(y) * w + x] = 0;  // four clear tiles
    art->markChanged();
    auto bmp = std::make_shared<rt::Bitmap>(art);
    stage().addChild(bmp);
    const std::size_t columns = 11, rows = 3;
    std::size_t uploads = 0;
    for (double scroll : {0.0, -1.5 * TILE, -double(w - Platform::WIDTH), -3.0 * TILE}) {
        bmp->x = scroll;
        platform->render();
        if (scroll == 0.0) uploads = platform->renderer().textureUploads();
        EXPECT_TRUE(art->pixelsDiscarded());
        EXPECT_EQ(platform->renderer().liveTiles(), columns * rows - 4) << "scroll " << scroll;
        EXPECT_EQ(platform->renderer().textureUploads(), uploads) << "scroll " << scroll;
        const int sx = int(std::ceil(-scroll));
        for (auto [px, py] : {std::pair{0, TILE}, {TILE - 1, TILE + 3}, {599, 349}, {300, 2 * TILE}}) {
            EXPECT_EQ(platform->pixel(px, py) & 0xFFFFFF, colourAt(px + sx, py) & 0xFFFFFF)
                << "scroll " << scroll << " at (" << px << "," << py << ")";
        }
        if (sx < 4 * TILE - 10) {
            EXPECT_EQ(platform->pixel(5, 5) & 0xFFFFFF, 0u) << "clear";
        }
    }
    for (int i = 0; i < 300; ++i) platform->render();
    EXPECT_EQ(platform->renderer().liveTiles(), columns * rows - 4) << "tiles stay: nothing to make them again from";
}

TEST_F(TiledPictureTest, TilesOffScreenAreDroppedAndComeBackWhenNeeded) {
    start();
    const int w = 30 * TILE, h = 2 * TILE;
    auto bmp = std::make_shared<rt::Bitmap>(landscape(w, h));
    stage().addChild(bmp);
    platform->render();
    const size_t atStart = platform->renderer().liveTiles();
    ASSERT_GT(atStart, 0u);
    // Walk to the far end, a tile a frame, then stay there.
    for (double x = 0; x > -(w - Platform::WIDTH); x -= TILE / 2.0) {
        bmp->x = x;
        platform->render();
    }
    bmp->x = -(w - Platform::WIDTH);
    for (int i = 0; i < 2 * int(TextureCache::KEEP_UNUSED) + 2; ++i) platform->render();
    EXPECT_LE(platform->renderer().liveTiles(), atStart + size_t(h / TILE)) << "tiles left behind stay dropped";
    // Back at the start: the dropped tiles are made again, with the right pixels.
    bmp->x = 0;
    EXPECT_EQ(frame(5, 7), colourAt(5, 7) & 0xFFFFFF);
    EXPECT_EQ(frame(TILE + 3, TILE + 1), colourAt(TILE + 3, TILE + 1) & 0xFFFFFF);
}

TEST_F(TiledPictureTest, SmallAndSheetPicturesStayWholeAndGiveUpTheirPixels) {
    start();
    auto small = landscape(TILE, TILE);  // not larger than a tile
    stage().addChild(std::make_shared<rt::Bitmap>(small));
    platform->render();
    EXPECT_TRUE(small->pixelsDiscarded());
    EXPECT_EQ(frame(3, 4), colourAt(3, 4) & 0xFFFFFF);
}

}  // namespace
}  // namespace plat::testing
