/*
 * Checks which SDL driver name comes out of the renderer asked for and whether a graphics driver
 * is present. Without one, "auto" falls back to "software", while "gl" still gives "opengl": a
 * named choice is not overruled.
 */
#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.h"

namespace {

struct Case {
    const char* asked;
    bool graphicsDriver;
    const char* driver;
};

class RendererChoiceTest : public ::testing::TestWithParam<Case> {};

TEST_P(RendererChoiceTest, PicksTheDriver) {
    const Case& c = GetParam();
    EXPECT_EQ(plat::RendererChoice::driver(c.asked, c.graphicsDriver), c.driver) << c.asked << " " << c.graphicsDriver;
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererChoiceTest,
                         ::testing::Values(Case{"auto", true, ""}, Case{"auto", false, "software"},
                                           Case{"gl", false, "opengl"}, Case{"gles", true, "opengles2"},
                                           Case{"software", true, "software"}));

}  // namespace
