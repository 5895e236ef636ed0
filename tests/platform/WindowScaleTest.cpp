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
