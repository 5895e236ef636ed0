// Checks the built interface pictures against their catalogue: presence, size, cell grid,
// opaque backdrops, seamless tiles and the frames the game shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/PictureFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A missing file gives an empty array, while malformed text gives nlohmann's discarded value,
// because exceptions are turned off in the parse. The first catalogue test rejects both, one as
// empty and the other as not an array.
json loadCatalogue() {
    std::ifstream in(std::string(TEZRIN_SOURCE_DIR) + "/assets/catalogue/ui.json");
    if (!in) return json::array();
    return json::parse(in, nullptr, false);
}

// Parsed once, on first use, and kept for the whole run, so the references that rowNamed() hands
// out stay valid. It has to work before any test body runs, because rowNames() feeds the test
// registration.
const json& catalogue() {
    static const json rows = loadCatalogue();
    return rows;
}

std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    // A discarded value is not an array, so broken JSON registers no picture tests here and is
    // reported by the catalogue test instead.
    if (catalogue().is_array())
        for (const auto& row : catalogue()) names.push_back(row.value("name", std::string("unnamed")));
    return names;
}

const json& rowNamed(const std::string& name) {
    // Static because it is returned by reference. An unknown name yields this empty object, so
    // callers check contains() before they index the row.
    static const json none = json::object();
    for (const auto& row : catalogue())
        if (row.value("name", std::string()) == name) return row;
    return none;
}

using testpic::loadRgba;
using testpic::Surface;

// Signed ints rather than bytes, so that products with alpha and differences between pixels
// neither wrap nor lose their sign.
struct Rgba {
    int r, g, b, a;
};

Rgba pixel(const SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond four bytes per
    // pixel. Nothing is bounds-checked here: callers keep x and y inside the surface.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Mean per-channel difference (colour weighted by coverage) between two lines of pixels.
double lineDifference(const SDL_Surface* s, int x0, int y0, int x1, int y1, int dx, int dy, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const Rgba a = pixel(s, x0 + i * dx, y0 + i * dy);
        const Rgba b = pixel(s, x1 + i * dx, y1 + i * dy);
        // Weighting by alpha makes two fully transparent pixels equal whatever colour they store.
        // Opaque reds of 200 and 100 add 100 to the sum, which is 25 once averaged over the four
        // channels.
        sum += std::abs(a.r * a.a - b.r * b.a) / 255.0 + std::abs(a.g * a.a - b.g * b.a) / 255.0 +
            std::abs(a.b * a.a - b.b * b.a) / 255.0 + std::abs(a.a - b.a);
    }
    return sum / (4.0 * count);
}

// The largest change from one line to the next within three lines of either edge: a seam may
// change as much as that (an outline two units wide can sit right on it) but not much more.
double localStep(const SDL_Surface* s, bool columns) {
    const int last = (columns ? s->w : s->h) - 1;
    double step = 0;
    // Each index is compared with the line after it. With 100 columns last is 99, so the pairs run
    // 0/1 to 2/3 and 96/97 to 98/99. The picture needs at least four lines in that direction, or
    // last - 3 goes negative.
    for (int i : {0, 1, 2, last - 3, last - 2, last - 1})
        step = std::max(
            step,
            columns ? lineDifference(s, i, 0, i + 1, 0, 0, 1, s->h) : lineDifference(s, 0, i, 0, i + 1, 1, 0, s->w));
    return step;
}

int coveredPixels(const SDL_Surface* s, int x, int y, int w, int h) {
    int covered = 0;
    // The region is clipped at the right and bottom edges only, so x and y must not be negative.
    for (int yy = y; yy < y + h && yy < s->h; ++yy)
        for (int xx = x; xx < x + w && xx < s->w; ++xx)
            if (pixel(s, xx, yy).a > 32) ++covered;
    return covered;
}

TEST(UiCatalogue, RowsDescribeConsistentPictures) {
    ASSERT_TRUE(catalogue().is_array()) << "assets/catalogue/ui.json is missing or not a JSON array";
    ASSERT_FALSE(catalogue().empty());
    std::set<std::string> seen;
    for (const auto& row : catalogue()) {
        const std::string name = row.value("name", std::string());
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name";
        EXPECT_EQ(row.value("file", std::string()), "img/" + name + ".png");
        // An assertion, not an expectation, because the sheet checks below index into size.
        ASSERT_TRUE(row.contains("size") && row["size"].size() == 2);
        const std::string kind = row.value("kind", std::string());
        ASSERT_TRUE(kind == "image" || kind == "sheet") << kind;
        if (kind != "sheet") continue;
        const int w = row["size"][0], h = row["size"][1];
        const int cw = row["cell"][0], ch = row["cell"][1];
        const int perRow = row["perRow"], frames = row["frames"];
        EXPECT_EQ(cw * perRow, w) << "a row of cells is the sheet's width";
        // Rounds up so that a partly filled last row counts: 7 frames at 3 per row give (7 + 2) /
        // 3 = 3 rows.
        EXPECT_EQ(ch * ((frames + perRow - 1) / perRow), h) << "the rows of cells are the sheet's height";
        // Held in a named variable because items() only refers to the object; iterating over a
        // temporary would leave it dangling.
        const json states = row.value("states", json::object());
        for (const auto& [state, list] : states.items())
            for (int frame : list) EXPECT_TRUE(frame >= 1 && frame <= frames) << state << " names frame " << frame;
    }
}

// Screens drawn over the whole window, and the parallax layers with the world they scroll over.
TEST(UiCatalogue, ScreensFillTheWindowAndLayersScrollWithinTheirWorld) {
    for (const char* name : {"preloader_background", "preloader_loading_bg", "menu_background", "map_island",
                             "instruction_panel", "gameover_background", "promo_splash_affiliate"}) {
        const json& row = rowNamed(name);
        ASSERT_TRUE(row.contains("size")) << name << " is not in the catalogue";
        EXPECT_EQ(row["size"], json::array({600, 350})) << name;
    }
    struct Layer {
        const char* name;
        int worldWidth, worldHeight;
    };
    for (const Layer& l :
         {Layer{"bg_desert_far", 4000, 400}, Layer{"bg_desert_near", 4000, 400}, Layer{"bg_city_far", 4000, 400},
          Layer{"bg_city_near", 4000, 400}, Layer{"bg_forest_far", 4000, 900}, Layer{"bg_forest_mid", 4000, 900},
          Layer{"bg_forest_near", 4000, 900}}) {
        const json& row = rowNamed(l.name);
        ASSERT_TRUE(row.contains("size")) << l.name << " is not in the catalogue";
        const int w = row["size"][0], h = row["size"][1];
        // rate = (w - 20 - 600) / (world - 600): moving, and never faster than the world
        EXPECT_GT(w, 620) << l.name;
        // At w = world + 20 the rate is exactly 1: for a 4000 world, 4020 gives 3400 / 3400. A
        // width of 1300 gives 680 / 3400 = 0.2.
        EXPECT_LE(w, l.worldWidth + 20) << l.name;
        EXPECT_GE(h, l.worldHeight) << l.name << " leaves part of the world without background";
    }
    // back layers move slowest, so each level's layers grow wider from back to front
    for (auto [back, front] : {std::pair{"bg_desert_far", "bg_desert_near"},
                               {"bg_city_far", "bg_city_near"},
                               {"bg_forest_far", "bg_forest_mid"},
                               {"bg_forest_mid", "bg_forest_near"}})
        EXPECT_LT(rowNamed(back)["size"][0].get<int>(), rowNamed(front)["size"][0].get<int>()) << back;
}

class UiPicture : public testing::TestWithParam<std::string> {};

TEST_P(UiPicture, IsBuiltAsCatalogued) {
    const json& row = rowNamed(GetParam());
    ASSERT_TRUE(row.contains("file"));
    const std::string path = std::string(TEZRIN_ASSET_DIR) + "/" + row["file"].get<std::string>();
    Surface s = loadRgba(path);
    ASSERT_TRUE(s) << path << ": " << IMG_GetError();
    const int w = row["size"][0], h = row["size"][1];
    // The loops below take their bounds from the catalogue and pixel() does not check them, so a
    // size mismatch has to end the test here.
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);

    if (row.value("opaque", false)) {
        int holes = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) holes += pixel(s.get(), x, y).a < 255;
        EXPECT_EQ(holes, 0) << "a backdrop must cover every pixel";
    } else {
        EXPECT_GT(coveredPixels(s.get(), 0, 0, w, h), 0) << "nothing drawn";
    }

    // Either letter may appear alone or both together; each one asks for its own seam check.
    const std::string tile = row.value("tile", std::string());
    if (tile.find('x') != std::string::npos) {
        const double seam = lineDifference(s.get(), w - 1, 0, 0, 0, 0, 1, h);
        // The last and first columns become neighbours when the picture repeats. The limit scales
        // with the art: a local step of 10 allows 23, and perfectly flat edges still get a
        // tolerance of 3.
        EXPECT_LE(seam, 2.0 * localStep(s.get(), true) + 3.0) << "left and right edges do not meet";
    }
    if (tile.find('y') != std::string::npos) {
        const double seam = lineDifference(s.get(), 0, h - 1, 0, 0, 1, 0, w);
        EXPECT_LE(seam, 2.0 * localStep(s.get(), false) + 3.0) << "top and bottom edges do not meet";
    }

    if (row.value("kind", std::string()) != "sheet") return;
    const int cw = row["cell"][0], ch = row["cell"][1], perRow = row["perRow"];
    // A sheet without a "cut" entry counts as shifted: its frames are read one pixel lower than
    // the cell grid. In the bottom row that window runs past the picture, and coveredPixels()
    // clips the extra line.
    const int shift = row.value("cut", std::string("shifted")) == "shifted" ? 1 : 0;
    std::set<int> used;
    const json states = row.value("states", json::object());
    for (const auto& [state, list] : states.items())
        for (int frame : list) used.insert(frame);
    for (int frame : row.value("used", std::vector<int>())) used.insert(frame);
    // Only when neither "states" nor "used" names a frame is the whole sheet checked; otherwise
    // cells that nobody lists may be empty.
    if (used.empty())
        for (int frame = 1; frame <= row["frames"].get<int>(); ++frame) used.insert(frame);
    for (int frame : used) {
        // Frames count from 1, columns and rows from 0: with 4 per row, frame 6 is column 1, row
        // 1.
        const int col = (frame - 1) % perRow, r = (frame - 1) / perRow;
        // the region the game cuts for this frame
        const int covered = coveredPixels(s.get(), col * cw, r * ch + shift, cw, ch);
        // At least a fiftieth of the cell must be covered: a 50 by 60 cell needs 60 pixels with
        // alpha above 32.
        EXPECT_GE(covered, cw * ch / 50) << "frame " << frame << " is (nearly) empty";
    }
}

// The catalogue name becomes the test's suffix, so gtest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, UiPicture, testing::ValuesIn(rowNames()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
