/*
 * Checks the text that app::manPage and app::helpText build from a CLI11 option table. The first
 * test covers app::troffEscape on its own. The other two each set up a small CLI::App, render it,
 * and search the result for positions and exact fragments, so order and layout are tested along
 * with the wording. The rendered text is attached to nearly every check, as a bare position says
 * little when one fails.
 */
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
    // In troff a dot or a quote at the start of a line begins a request, so it gets a zero-width
    // "\&" in front. "one\n.two" shows that this holds for each line of the text, not just its
    // first, and the last case that the same characters inside a line stay as they are.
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
    // CLI11 treats an empty group as hidden, so this option must leave no trace in the page.
    cli.add_flag("--hidden", flag, "Never shown")->group("");
    const std::string m = app::manPage(cli, "9.9");
    const auto playing = m.find(".SS Playing"), development = m.find(".SS Development");
    ASSERT_NE(playing, std::string::npos) << m;
    ASSERT_NE(development, std::string::npos) << m;
    // The whole entry is matched at once: the name in bold with its dashes escaped, the value's
    // type name in italics, and the description on the line below.
    const auto dataDir = m.find("\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR\nWhere the data goes");
    const auto debug = m.find("\\fB\\-\\-debug\\fR\nDraw the boxes");
    EXPECT_TRUE(dataDir > playing && dataDir < development) << m;
    EXPECT_GT(debug, development) << m;
    EXPECT_EQ(m.find("hidden"), std::string::npos) << m;
    EXPECT_NE(m.find("tezrin 9.9"), std::string::npos);
}

TEST(ManPageTest, HelpFillsDescriptionsIntoTheirColumnAndMovesPastALongName) {
    CLI::App cli{"A test program whose description is long enough that it has to be filled over more than one "
                 "line of the help.",
                 "t"};
    std::string value;
    int count = 0;
    // CLI11's own type text for this option would be built from INT and the range; the help must
    // show a plain N instead.
    cli.add_option("--n", count, "Short")->check(CLI::Range(1, 16))->group("Playing");
    cli.add_option("--a-very-long-option-name-indeed", value, "Goes below its name")->type_name("FILE")->group("Playing");
    cli.add_option("--wordy", value,
                   "One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
                   "sixteen seventeen eighteen nineteen twenty")
        ->type_name("X")
        ->group("Playing");
    const std::string h = app::helpText(cli);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = h.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(h.substr(start, end - start));
    for (const auto& l : lines) EXPECT_LE(l.size(), 79u) << l;
    // The value names what is wanted; the range stays out of the name.
    EXPECT_NE(h.find("      --n N "), std::string::npos) << h;
    EXPECT_EQ(h.find("INT"), std::string::npos) << h;
    // Every description starts in one column; the long name's goes on the next line, in that column.
    const auto at = [&](const std::string& text) {
        // Gives the line and column of the first match. A text that is nowhere gives lines.size()
        // as its line, which is what the assertion on `below` tests for.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (auto c = lines[i].find(text); c != std::string::npos) return std::make_pair(i, c);
        return std::make_pair(lines.size(), std::string::npos);
    };
    const auto shortDesc = at("Short"), below = at("Goes below its name"), name = at("--a-very-long-option-name-indeed");
    ASSERT_LT(below.first, lines.size()) << h;
    EXPECT_EQ(below.first, name.first + 1) << h;
    EXPECT_EQ(below.second, shortDesc.second) << h;
    // A filled description goes on under itself and keeps every word whole and in order.
    const auto one = at("One two"), twenty = at("twenty");
    EXPECT_GT(twenty.first, one.first) << h;
    EXPECT_EQ(lines[one.first + 1].find_first_not_of(' '), one.second) << h;
    // Joins the filled lines again, with the indent cut off and one space at each break, so a word
    // that was split, lost or moved breaks the match.
    std::string words;
    for (std::size_t i = one.first; i <= twenty.first; ++i)
        words += (i == one.first ? lines[i].substr(one.second) : " " + lines[i].substr(one.second));
    EXPECT_NE(words.find("One two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
                         "sixteen seventeen eighteen nineteen twenty"),
              std::string::npos)
        << h;
    EXPECT_NE(h.find("A test program"), std::string::npos);
}

}  // namespace
