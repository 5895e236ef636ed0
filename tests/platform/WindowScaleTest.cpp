#include <gtest/gtest.h>

#include "platform/sdl/SdlPlatform.h"

namespace {

TEST(WindowScaleTest, TheLargestWholeMultipleWithinFourFifthsOfTheDesktop) {
    struct Case {
        int w, h, scale;
    };
    const Case cases[] = {
        {1920, 1080, 2},  // 1536 x 864 leaves room for 2 x (600 x 350)
        {2560, 1440, 3},  // 2048 x 1152: 3 both ways
        {3840, 2160, 4},  // the height decides: 1728 / 350 = 4
        {3840, 1080, 2},  // a wide desktop: the height decides
        {1366, 768, 1},      {750, 438, 1},  // exactly 600 x 350.4 at four fifths
        {640, 480, 1},  // too small for even one: the smallest window all the same
        {0, 0, 1},  // no answer from the display
        {100000, 60000, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::SdlPlatform::fitScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
}

}  // namespace

namespace {

TEST(WindowScaleTest, ASizeLargerThanTheDesktopShrinksToTheLargestWholeScaleThatFits) {
    struct Case {
        int scale, w, h, expected;
    };
    const Case cases[] = {
        {4, 1280, 800, 2},  // 2400 x 1400 remembered from a large screen: 1200 x 700 fits
        {2, 1280, 800, 2},  // what fits stays
        {4, 3840, 2160, 4},  // 2400 x 1400 on a 4K desktop: as asked
        {16, 3840, 2160, 6},  // the height decides: 6 x 350 = 2100
        {3, 1800, 1050, 3},  // exactly the desktop's size fits
        {3, 1799, 1050, 2},  // one pixel short does not
        {3, 500, 300, 1},  // smaller than one: the smallest window all the same
        {0, 1920, 1080, 1},  // no scale is at least 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::SdlPlatform::clampScale(c.scale, c.w, c.h), c.expected)
            << "scale " << c.scale << " on " << c.w << " x " << c.h;
}

TEST(WindowScaleTest, TheWindowIsCentredInTheUsableAreaAndNeverAboveOrLeftOfIt) {
    struct Case {
        int w, h, ax, ay, aw, ah, x, y;
    };
    const Case cases[] = {
        {1200, 700, 0, 0, 1280, 800, 40, 50},
        {1200, 700, 0, 32, 1280, 768, 40, 66},  // a panel along the top
        {1200, 700, 1920, 0, 1280, 800, 1960, 50},  // the second of two screens
        {600, 350, 0, 0, 500, 300, 0, 0},  // larger than the area: its corner stays in it
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        plat::SdlPlatform::centre(c.w, c.h, c.ax, c.ay, c.aw, c.ah, x, y);
        EXPECT_EQ(x, c.x) << c.w << " x " << c.h << " in " << c.aw << " x " << c.ah;
        EXPECT_EQ(y, c.y) << c.w << " x " << c.h << " in " << c.aw << " x " << c.ah;
    }
}

}  // namespace
