#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <regex>
#include <set>

#include "app/ManPage.h"

namespace {

TEST(ManPageTest, TextIsEscapedWhereTroffWouldReadItAsMarkup) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"--scale", "\\-\\-scale"},
        {"C:\\path", "C:\\epath"},
        {".TH at the start", "\\&.TH at the start"},
        {"'quoted' first", "\\&'quoted' first"},
        {"one\n.two", "one\n\\&.two"},
        {"a.b 'c'", "a.b 'c'"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::troffEscape(c.in), c.out) << c.in;
}

TEST(ManPageTest, EveryOptionAppearsUnderItsGroupInTheOrderGiven) {
    CLI::App cli{"A test program.", "t"};
    std::string dir;
    bool flag = false;
    cli.add_option("--data-dir", dir, "Where the data goes")->type_name("DIR")->group("Playing");
    cli.add_flag("--debug", flag, "Draw the boxes")->group("Development");
    cli.add_flag("--hidden", flag, "Never shown")->group("");
    const std::string m = app::manPage(cli, "9.9");
    const auto playing = m.find(".SS Playing"), development = m.find(".SS Development");
    ASSERT_NE(playing, std::string::npos) << m;
    ASSERT_NE(development, std::string::npos) << m;
    const auto dataDir = m.find("\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR\nWhere the data goes");
    const auto debug = m.find("\\fB\\-\\-debug\\fR\nDraw the boxes");
    EXPECT_TRUE(dataDir > playing && dataDir < development) << m;
    EXPECT_GT(debug, development) << m;
    EXPECT_EQ(m.find("hidden"), std::string::npos) << m;
    EXPECT_NE(m.find("tezrin 9.9"), std::string::npos);
}

}  // namespace
