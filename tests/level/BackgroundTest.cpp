// Parallax layers and the perspective floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/backgrounds/Background.h"
#include "game/backgrounds/CastleBackground.h"
#include "game/backgrounds/ForestBackground.h"
#include "game/levels/forest/ForestFloor.h"
#include "support/RuntimeFixture.h"

namespace {

std::shared_ptr<rt::Bitmap> layer(int width) {
    return std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(width, 10));
}

// Where a layer is seen in the window with the level at the given offset.
double windowX(const rt::Bitmap& l, double offset) { return l.x + offset; }

TEST_F(RuntimeTest, LayersSpanTheWindowPlusTenAtBothEndsOfTheWorld) {
    Background bg(4000);
    for (int w : {1130, 1980, 4020}) bg.addBg(layer(w));
    ASSERT_EQ(bg.bgBmp.size(), 3u);
    bg.moveBg(0, 0, 4000, 600, 400, 350);
    for (auto& l : bg.bgBmp) EXPECT_EQ(windowX(*l, 0), -10) << l->width();
    const double end = -(4000 - 600);
    bg.moveBg(end, 0, 4000, 600, 400, 350);
    for (auto& l : bg.bgBmp) EXPECT_NEAR(windowX(*l, end) + l->width(), 610, 1) << l->width();
    // A layer 20 wider than the world moves with it.
    EXPECT_EQ(bg.bgBmp[2]->x, -10);
}

TEST_F(RuntimeTest, ALayer620WideNeverMovesInTheWindow) {
    Background bg(4000);
    bg.addBg(layer(620));
    for (double off : {0.0, -1.0, -777.0, -2000.0, -3400.0}) {
        bg.moveBg(off, -20, 4000, 600, 400, 350);
        EXPECT_EQ(windowX(*bg.bgBmp[0], off), -10) << off;
    }
}

// Between the two ends a layer keeps pace with the scroll in proportion, seen in the window, and
// stands on whole units of the level, whatever fraction the level has scrolled by.
TEST_F(RuntimeTest, ParallaxLayersMoveInProportionOnWholeUnits) {
    Background bg(4000);
    bg.addBg(layer(1130));
    const double end = -(4000 - 600);
    // Its left edge in the window: 10 left of it at the start, its right edge 10 beyond at the end.
    const double first = -10, last = 610 - 1130;
    for (double off : {-1.0, -0.5, -37.25, -600.0, -1234.5, -1700.0, -2999.75, -3399.0, -3399.5}) {
        bg.moveBg(off, 0, 4000, 600, 400, 350);
        const double x = bg.bgBmp[0]->x;
        EXPECT_EQ(x, std::floor(x)) << off;
        EXPECT_NEAR(windowX(*bg.bgBmp[0], off), first + off / end * (last - first), 1) << off;
    }
}

TEST_F(RuntimeTest, TheCastleWallCoversTheWholeWorldAndHasNoFloor) {
    auto tile = std::make_shared<rt::BitmapData>(200, 200, true, 0xFF336699);
    R().assets().addBitmap("bg_castle_wall", tile);
    CastleBackground bg(3000);
    EXPECT_TRUE(bg.floors().empty());
    ASSERT_EQ(bg.numChildren(), 1);
    // The wall is the tile repeated: every world point is covered by a picture of the tile.
    auto* wall = bg.getChildAt(0);
    EXPECT_EQ(wall->getBounds(&bg).width, 3000);
    EXPECT_EQ(wall->getBounds(&bg).height, 2000);
    R().stage().addChild(std::shared_ptr<CastleBackground>(&bg, [](CastleBackground*) {}));
    for (auto [px, py] : {std::pair{0.5, 0.5}, {2999.5, 1999.5}, {1500.5, 1000.5}, {2999.5, 0.5}})
        EXPECT_TRUE(wall->hitTestPoint(px, py, true)) << px << "," << py;
    R().stage().removeChildren();
}

class FloorTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        R().assets().addBitmap("floor_forest", std::make_shared<rt::BitmapData>(100, 50, true, 0xFF00AA00));
        R().assets().addBitmap("floor_forest_hole", std::make_shared<rt::BitmapData>(50, 50, true, 0xFF0000AA));
    }
};

TEST_F(FloorTest, TheForestGroundEndsInTheHoleAndThenNothing) {
    ForestFloor floor(4000);
    const auto& strip = *floor.strip();
    EXPECT_EQ(strip.width(), 4000 + 60);
    EXPECT_EQ(strip.height(), 250);
    auto at = [&](double worldX, int row) { return strip.getPixel32(int(worldX + floor.adj), row); };
    for (int row : {0, 49, 50, 249}) {
        EXPECT_EQ(at(-30, row), 0xFF00AA00u);
        EXPECT_EQ(at(3799, row), 0xFF00AA00u);
        EXPECT_EQ(at(3800, row), 0xFF0000AAu);
        EXPECT_EQ(at(3849, row), 0xFF0000AAu);
        EXPECT_EQ(at(3850, row) >> 24, 0u);
        EXPECT_EQ(at(4029, row) >> 24, 0u);
    }
    EXPECT_EQ(floor.stripY(), -10);
}

TEST_F(FloorTest, TheStripAboveTheLineRecedesTowardTheHorizon) {
    ForestBackground bg(4000);
    ASSERT_EQ(bg.floors().size(), 1u);
    Floor3D& f = *bg.floors()[0];
    EXPECT_NEAR(f.rotationX, -Floor3D::TIP, 1e-12);
    bg.moveBg(-1000, -50, 4000, 600, 900, 350);
    const auto& v = f.mesh->vertices;
    ASSERT_FALSE(v.empty());
    ASSERT_FALSE(f.mesh->indices.empty());
    for (auto i : f.mesh->indices) ASSERT_LT(i, v.size());
    // Window y of the tipping line: the offset plus the floor's world y.
    const double line = -50 + ForestBackground::FLOOR_Y;
    auto topRow = [&](const rt::MeshVertex& p) { return p.v == 0; };
    auto onLine = [&](const rt::MeshVertex& p) { return p.v == -f.stripY(); };
    for (const auto& p : v) {
        const double wy = line + p.y;
        if (topRow(p)) {
            EXPECT_LT(wy, line);  // above the walking line
            EXPECT_GT(wy, line - 10);  // but squashed: 10 units of strip seen almost edge-on
        }
        if (p.v == 250) {
            EXPECT_GT(wy, line);  // the rest comes toward the viewer
        }
        if (onLine(p)) {
            EXPECT_NEAR(wy, line, 0.5);  // the line itself stays put
        }
    }
    // Toward the horizon the same stretch of strip looks narrower.
    auto span = [&](auto pick) {
        double lo = 1e9, hi = -1e9, ulo = 1e9, uhi = -1e9;
        for (const auto& p : v)
            if (pick(p)) {
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
                ulo = std::min(ulo, p.u);
                uhi = std::max(uhi, p.u);
            }
        return (hi - lo) / (uhi - ulo);
    };
    EXPECT_LT(span(topRow), span(onLine));
    // Inner columns sit on a fixed grid of the strip, so the texture does not swim as the view
    // scrolls: only the two edge columns follow the window.
    bg.moveBg(-1003, -50, 4000, 600, 900, 350);
    double uMin = 1e9, uMax = -1e9;
    for (const auto& p : f.mesh->vertices) {
        uMin = std::min(uMin, p.u);
        uMax = std::max(uMax, p.u);
    }
    for (const auto& p : f.mesh->vertices)
        if (p.u != uMin && p.u != uMax) {
            EXPECT_EQ(std::fmod(p.u, Floor3D::COLUMN_STEP), 0) << p.u;
        }
}

}  // namespace
