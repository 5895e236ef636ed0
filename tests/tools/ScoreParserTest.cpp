/*
 * Checks the score parser from both sides. One test parses a small score and compares the steps,
 * lengths, pitches and bar positions that come out. A table of broken scores then makes sure that
 * each is refused with an error naming the file, the line and the offending text. Both put the
 * same three header lines in front of their own text, so line numbers in the table depend on the
 * header's length.
 */
#include "synth/ScoreParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const char* HEADER =
    "tempo 120\n"
    "voice lead wave=square\n"
    "drum kick kind=kick\n";

TEST(ScoreParser, ReadsNotesChordsTiesAndArrangement) {
    std::string text = std::string(HEADER) +
        "pattern hook\n"
        "  C5:4 [C4 E4 G4]:4 r:2 D5:2 -:4 |   # a tie lengthens D5\n"
        "  F#5:16!\n"
        "end\n"
        "beat groove\n"
        "  kick x...X...o... x...\n"
        "end\n"
        "track lead = hook hook+2*2 .\n"
        "track drums = groove*7\n";
    synth::Score s = synth::ScoreParser::parse(text, "test.score");
    ASSERT_EQ(s.patterns.size(), 2u);
    const synth::Pattern& hook = s.patterns[0];
    EXPECT_EQ(hook.bars, 2);
    ASSERT_EQ(hook.notes.size(), 4u);
    EXPECT_EQ(hook.notes[1].midi, (std::vector<int>{60, 64, 67}));
    // Steps count from the pattern's start: 4 + 4 + 2 puts D5 at 10, and the tie makes it 2 + 4 =
    // 6 long.
    EXPECT_EQ(hook.notes[2].step, 10);
    EXPECT_EQ(hook.notes[2].length, 6);
    EXPECT_EQ(hook.notes[3].midi, std::vector<int>{78});
    EXPECT_FLOAT_EQ(hook.notes[3].velocity, 1.0f);
    const synth::Pattern& groove = s.patterns[1];
    ASSERT_EQ(groove.notes.size(), 4u);
    // The space inside the drum lane takes no step, so the last hit stays on 12.
    EXPECT_EQ(groove.notes[3].step, 12);
    // hook (2) + hook+2 twice (4) + one empty bar
    ASSERT_EQ(s.tracks[0].items.size(), 4u);
    EXPECT_EQ(s.tracks[0].items[2].bar, 4);
    EXPECT_EQ(s.tracks[0].items[2].transpose, 2);
    EXPECT_EQ(s.tracks[0].bars, 7);
    EXPECT_EQ(s.bars(), 7);
}

struct BadScore {
    const char* what;
    std::string body;  // lines after the header
    int line;  // the line the message must name
    std::string needle;  // text the message must quote
};

void PrintTo(const BadScore& c, std::ostream* os) { *os << c.what; }

class ScoreParserRejects : public testing::TestWithParam<BadScore> {};

TEST_P(ScoreParserRejects, NamingTheLine) {
    const BadScore& c = GetParam();
    try {
        synth::ScoreParser::parse(std::string(HEADER) + c.body, "bad.score");
        FAIL() << c.what << " was accepted";
    } catch (const synth::ScoreError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("bad.score:" + std::to_string(c.line) + ":"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.needle), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreParserRejects,
    testing::Values(BadScore{"unknown command", "tempi 90\n", 4, "tempi 90"},
                    BadScore{"not a note", "pattern p\n  C5:8 H5:8\nend\ntrack lead = p\n", 5, "H5"},
                    BadScore{"short pattern", "pattern p\n  C5:4 D5:4\nend\ntrack lead = p\n", 4, "not whole bars"},
                    BadScore{"bar line off the bar", "pattern p\n  C5:4 | D5:12\nend\n", 5, "C5:4 | D5:12"},
                    BadScore{"unknown pattern", "pattern p\n  C5:16\nend\ntrack lead = p q\n", 7, "'q'"},
                    BadScore{"missing end", "pattern p\n  C5:16\n", 4, "no 'end'"},
                    BadScore{"bad voice setting", "voice pad wave=sqare\n", 4, "sqare"},
                    BadScore{"drum lane of a melodic voice", "beat b\n  lead x...x...x...x...\nend\n", 5, "not a drum"},
                    BadScore{"tie with nothing before", "pattern p\n  -:4 C5:12\nend\n", 5, "'-' must follow a note"},
                    BadScore{"game volume above full", "volume 1.5\n", 4, "at most 1"},
                    BadScore{"game volume of nothing", "volume 0\n", 4, "must be above 0"}),
    [](const testing::TestParamInfo<BadScore>& p) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must stay
        // distinct after the replacement: "not a note" becomes "not_a_note".
        std::string n;
        for (char ch : std::string(p.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
