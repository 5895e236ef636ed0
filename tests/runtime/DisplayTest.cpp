/*
 * Tests the geometry of display objects, the pixels of pictures and the layout of text. Small
 * trees of sprites, shapes and bitmaps give points, sizes and hits that follow from position,
 * scale, rotation and picture alpha. The text tests set a format on a TextField, then read its
 * measured sizes and the runs of its layout. No test here renders a frame.
 */
#include "runtime/Bitmap.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"
#include "support/RuntimeFixture.h"

using namespace rt;

class DisplayTest : public RuntimeTest {};

TEST_F(DisplayTest, NestedTransformsComposeAndInvert) {
    auto outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    outer->x = 100;
    outer->y = 50;
    outer->rotation = 90;
    inner->x = 10;
    inner->scaleX = -2;
    outer->addChild(inner);
    stage().addChild(outer);
    Point p = inner->localToGlobal({5, 0});  // inner: x -> 10 - 10 = 0; outer rotates (0,0)+... -> (100, 50)
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
    Point q = inner->localToGlobal({0, 3});  // (10, 3) in outer -> rotated 90°: (-3, 10) -> (97, 60)
    EXPECT_NEAR(q.x, 97, 1e-9);
    EXPECT_NEAR(q.y, 60, 1e-9);
    // The way back must undo the outer rotation first and the inner mirrored scale last to reach
    // (0, 3) again.
    Point back = inner->globalToLocal(q);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 3, 1e-9);
}

TEST_F(DisplayTest, WidthFollowsScaleAndBoundsCoverChildren) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(0);
    s->graphics.drawRect(0, 0, 40, 20);
    auto c = std::make_shared<Shape>();
    c->graphics.beginFill(0);
    c->graphics.drawRect(0, 0, 10, 10);
    c->x = 50;
    c->y = -5;
    s->addChild(c);
    // The child spans 50 to 60 across and -5 to 5 down, so with the 40 x 20 parent the box runs
    // from 0 to 60 and from -5 to 20.
    EXPECT_DOUBLE_EQ(s->width(), 60);
    EXPECT_DOUBLE_EQ(s->height(), 25);
    s->setWidth(120);
    EXPECT_DOUBLE_EQ(s->scaleX, 2);
    s->scaleX = -2;  // mirrored: width stays positive
    EXPECT_DOUBLE_EQ(s->width(), 120);
}

TEST_F(DisplayTest, PointTestByBoxOrByPicturePixels) {
    // A 4x4 picture whose left half is transparent.
    auto pic = std::make_shared<BitmapData>(4, 4, true, 0);
    pic->fillRect({2, 0, 2, 4}, 0xFFFF0000);
    auto b = std::make_shared<Bitmap>(pic);
    b->x = 10;
    b->y = 10;
    stage().addChild(b);
    EXPECT_TRUE(b->hitTestPoint(10.5, 11, false));
    // 10.5 is 0.5 into the picture, so column 0, which is clear: inside the box, but no hit by
    // pixels.
    EXPECT_FALSE(b->hitTestPoint(10.5, 11, true));
    EXPECT_TRUE(b->hitTestPoint(12.5, 11, true));
    EXPECT_FALSE(b->hitTestPoint(14.5, 11, false));
    // A region of the picture: the test reads the region's pixels.
    b->setRegion(Rect{2, 0, 2, 4});
    // The same point is now 0.5 into the region, which is column 2 of the picture and red.
    EXPECT_TRUE(b->hitTestPoint(10.5, 11, true));
}

TEST_F(DisplayTest, CopyPixelsTakesARegionAndReadsTransparentOutsideTheSource) {
    BitmapData sheet(2, 4, true, 0);
    sheet.fillRect({0, 2, 2, 2}, 0xFF00FF00);
    BitmapData frame(2, 2, true, 0x12345678);
    // Row 3 of the sheet lands on row 0 of the frame; row 4 does not exist, so row 1 is cleared
    // rather than left at its old value.
    frame.copyPixels(sheet, {0, 3, 2, 2}, 0, 0);
    EXPECT_EQ(frame.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(frame.getPixel32(1, 1), 0u);  // below the sheet
}

TEST_F(DisplayTest, TextAutoSizesToItsTextAndBreaksLinesAtMarkup) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = 20;
    t->setDefaultTextFormat(f);
    t->setAutoSize(AutoSize::Left);
    t->setText("Play");
    double oneLine = t->boxHeight();
    EXPECT_DOUBLE_EQ(t->boxWidth(), t->textWidth() + 2 * TextField::GUTTER);
    EXPECT_GT(t->textWidth(), 0);
    t->setHtmlText("Play<br/>again <font color='#ff0000'>now</font>");
    EXPECT_GT(t->boxHeight(), 1.8 * (oneLine - 4));
    EXPECT_EQ(t->text(), "Play\nagain now");
    ASSERT_GE(t->layout().runs.size(), 3u);
    EXPECT_EQ(t->layout().runs.back().format.color, 0xFF0000u);
}

TEST_F(DisplayTest, WordWrapKeepsLinesInsideTheBoxAndCentreAlignsThem) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.align = TextAlign::Center;
    t->setDefaultTextFormat(f);
    t->setBoxSize(100, 200);
    t->setWordWrap(true);
    t->setText("one two three four five six seven eight nine ten");
    double lastY = -1;
    int lines = 0;
    for (auto& r : t->layout().runs) {
        EXPECT_LE(r.x + r.width, 100 - TextField::GUTTER + r.format.size);  // a trailing space may hang over
        EXPECT_GE(r.x, TextField::GUTTER - 1e-9);
        // Runs on one line share a y, so each change of y counts as a new line.
        if (r.y != lastY) ++lines, lastY = r.y;
    }
    EXPECT_GE(lines, 3);
}
