#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/TextureCache.h"

namespace {

// A 4 x 3 block inside rows 6 pixels apart; the columns beyond the block are see-through and
// must not count.
struct Case {
    const char* what;
    int x, y;  // a pixel of the block to change (-1: none)
    std::uint32_t pixel;  // what it becomes
    bool opaque;
};

class OpaqueTileTest : public ::testing::TestWithParam<Case> {};

TEST_P(OpaqueTileTest, OpaqueOnlyWhenEveryPixelIs) {
    const Case& c = GetParam();
    std::vector<std::uint32_t> px(6 * 3, 0x00000000u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) px[size_t(y * 6 + x)] = 0xFF336699u;
    if (c.x >= 0) px[size_t(c.y * 6 + c.x)] = c.pixel;
    EXPECT_EQ(plat::TextureCache::opaqueRows(px.data(), 4, 3, 6), c.opaque) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, OpaqueTileTest,
                         ::testing::Values(Case{"all opaque", -1, -1, 0, true},
                                           Case{"black is opaque too", 0, 0, 0xFF000000u, true},
                                           Case{"one clear pixel", 3, 2, 0x00FFFFFFu, false},
                                           Case{"one half-clear pixel", 1, 1, 0xFE336699u, false},
                                           Case{"first pixel clear", 0, 0, 0x7F000000u, false}));

}  // namespace
