/*
 * Checks a table of addresses against plat::SdlBrowser::opens, which is to accept http and https
 * in lower case with something after the slashes, and no spaces, quotes, line breaks or shell
 * characters.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlBrowser.h"

namespace {

TEST(SdlBrowserTest, OnlyPlainWebAddressesAreHandedToTheSystem) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.orvantis.example/?src=tezrin_menu", true},
        {"http://example.org/a#b", true},
        {"https://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://example.org/ --new-window", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/$(id)`id`", false},
        {"https://example.org/\nsecond", false},
        {"HTTPS://example.org/", false},
    };
    // The address is printed on failure, since all the cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(plat::SdlBrowser::opens(c.url), c.opens) << c.url;
}

}  // namespace
