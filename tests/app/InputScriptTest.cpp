/*
 * Feeds script text and awkward file paths to InputScript and checks both what it builds and how
 * it refuses. The parse tests hand over text plus a file name, then read back the seed, the start
 * level, the timed events and the separate step list, or look for a fragment of the error message.
 * The load tests use real paths, where the kind and size of the file decide the result. Each test
 * makes its own InputScript, so no parsed state passes from one test to another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"

using app::InputScript;
using T = rt::Stage::InputType;

TEST(InputScriptTest, ReadsEveryCommandInFrameOrder) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(
        s.parse("seed 42   # fixed\nstart Forest\n"
                "at 0 press Right\nat 3 tap z\nat 3 click 10.5 20\nat 4 pointer 1 2\n"
                "at 5 touch 2 begin 100 200\nat 6 focus lost\nat 7 release Right\nat 8 step 16.5\n",
                "s.txt", &err))
        << err;
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.start, "Forest");
    // Press, pointer, touch, focus and release give one event each, while tap and click give two
    // each, which makes nine. The step line adds none, as it goes to `steps`.
    ASSERT_EQ(s.events.size(), 9u);
    EXPECT_EQ(s.events[0].input.type, T::KeyDown);
    EXPECT_EQ(s.events[0].input.code, rt::key::RIGHT);
    EXPECT_EQ(s.events[1].input.code, rt::key::Z);  // letters in either case
    EXPECT_EQ(s.events[2].input.type, T::PointerDown);
    EXPECT_EQ(s.events[3].input.type, T::PointerUp);
    // The tap's release comes one frame later, after the frame-3 click and before the frame-4 move.
    EXPECT_EQ(s.events[4].frame, 4);
    EXPECT_EQ(s.events[4].input.type, T::KeyUp);
    EXPECT_EQ(s.events[6].input.type, T::TouchBegin);
    EXPECT_EQ(s.events[6].input.code, 2);
    EXPECT_EQ(s.events[7].input.type, T::FocusOut);
    ASSERT_EQ(s.steps.size(), 1u);
    EXPECT_EQ(s.steps[0].second, 16.5);
}

TEST(InputScriptTest, AFaultNamesTheLineAndNothingIsKept) {
    struct Case {
        const char* text;
        const char* needle;
    };
    const Case cases[] = {
        {"at 1 press Q7", "unknown key"},      {"at 5 press Z\nat 4 release Z", ":2: frame goes backwards"},
        {"at 1 click ten 20", "two numbers"},  {"jump 3", "unknown command"},
        {"at x press Z", "frame number"},      {"at 1 touch 1 hover 1 1", "begin, move or end"},
        {"start Moon", "Desert, City"},        {"seed -4", "whole number"},
        {"at 2 focus away", "lost or gained"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(c.text, "bad.txt", &err)) << c.text;
        EXPECT_NE(err.find("bad.txt:"), std::string::npos) << err;
        EXPECT_NE(err.find(c.needle), std::string::npos) << err;
    }
}

TEST(InputScriptTest, KeyNamesRoundTrip) {
    // Goes from code to name and back, so the two lookups must agree. For letters and digits the
    // code is the character itself, and both ends of each range are tried.
    for (int code : {rt::key::LEFT, rt::key::RIGHT, rt::key::DOWN, rt::key::UP, rt::key::SPACE, rt::key::ESCAPE,
                     rt::key::ENTER, rt::key::BACK, int('A'), int('Z'), int('0'), int('9')}) {
        auto name = InputScript::keyName(code);
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_EQ(InputScript::keyCode(name), code) << name;
    }
    EXPECT_TRUE(InputScript::keyName(112).empty());  // F1: not part of the game
}

TEST(InputScriptTest, NumbersMustBePlainFiniteAndWithinTheirRanges) {
    struct Case {
        std::string text;
        const char* needle;
    };
    const Case cases[] = {
        {"at 1 click nan 20", "two numbers"},
        {"at 1 click 20 inf", "two numbers"},
        {"at 1 pointer 1e999 20", "two numbers"},
        {"at 1 pointer 0x10 20", "two numbers"},
        {"at 1 mouse down 100001 0", "down|up X Y"},
        {"at 1 touch 1 begin -1e6 0", "two numbers X Y"},
        {"at 1 touch 1.5 begin 1 0", "touch needs ID"},
        {"at 1 touch 99999999999 begin 1 0", "touch needs ID"},
        {"at 1 step nan", "milliseconds"},
        {"at 1 step inf", "milliseconds"},
        {"at 1 step 0x1p3", "milliseconds"},
        {"at 1 step 1001", "milliseconds"},
        {"at 1 step -0.5", "milliseconds"},
        {"at 999999999999999 press Z", "frame number from 0 to 10000000"},
        {"at 10000001 press Z", "frame number"},
        {"seed 18446744073709551616", "whole number"},
        {"at 1 press Z\n" + std::string(300, 'x'), ":2: line longer than 256"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(c.text, "bad.txt", &err)) << c.text;
        EXPECT_NE(err.find(c.needle), std::string::npos) << err;
    }
}

TEST(InputScriptTest, TheLimitsThemselvesAreAccepted) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(
        s.parse("seed 18446744073709551615\nat 0 click -100000 100000\nat 1 step 1000\nat 2 step 0\n"
                "at 3 touch -7 begin 1.5e2 2E-3\nat 10000000 press Z\n",
                "ok.txt", &err))
        << err;
    EXPECT_EQ(s.seed, UINT64_MAX);
    EXPECT_EQ(s.events[0].input.x, -100000);
    // The click fills events 0 and 1 and the two steps go elsewhere, so the touch is event 2. Its
    // ID may be negative, and exponents are read with either a small or a capital E: 1.5e2 is 150.
    EXPECT_EQ(s.events[2].input.code, -7);
    EXPECT_EQ(s.events[2].input.x, 150);
    EXPECT_EQ(s.lastFrame(), 10000000);
}

TEST(InputScriptTest, ABadLineIsEchoedShortAndPrintable) {
    // At 214 characters the line is under the 256 limit, so it is the key name that gets refused.
    // Echoing the line whole would break the 200-character bound below.
    std::string line = "at 1 press \x01\x02\xff" + std::string(200, 'q');
    InputScript s;
    std::string err;
    ASSERT_FALSE(s.parse(line, "bin.txt", &err));
    EXPECT_LT(err.size(), 200u) << err;
    for (unsigned char c : err) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
    EXPECT_NE(err.find("bin.txt:1"), std::string::npos) << err;
}

TEST(InputScriptTest, TheEndMarkIsTheLastFrame) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("at 3 press Z\nat 40 end\n", "e.txt", &err)) << err;
    // The mark at 40 counts although the last key event is at frame 3.
    EXPECT_EQ(s.lastFrame(), 40);
}

TEST(InputScriptTest, LoadRefusesFoldersAndEndlessFiles) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.load("/tmp", &err));
    EXPECT_NE(err.find("folder"), std::string::npos) << err;
    // A device that never ends is not read at all.
    InputScript z;
    EXPECT_FALSE(z.load("/dev/zero", &err));
    EXPECT_NE(err.find("device"), std::string::npos) << err;
    EXPECT_TRUE(z.events.empty());
    // A regular file past the limit (sparse: all zero bytes) is read no further than the limit.
    const std::string big =
        (std::filesystem::temp_directory_path() / ("tezrin-big-script-" + std::to_string(getpid()))).string();
    // The temporary stream closes at the end of this statement, so the one-byte file exists on
    // disk before it is stretched. One byte over the limit is the smallest size that must be
    // refused.
    std::ofstream(big).put('#');
    std::filesystem::resize_file(big, InputScript::MAX_FILE_BYTES + 1);
    InputScript b;
    EXPECT_FALSE(b.load(big, &err));
    EXPECT_NE(err.find("larger than"), std::string::npos) << err;
    std::filesystem::remove(big);
}

TEST(InputScriptTest, LoadNeverWaitsOnAFifo) {
    const std::string fifo =
        (std::filesystem::temp_directory_path() / ("tezrin-script-fifo-" + std::to_string(getpid()))).string();
    // mkfifo fails if the path already exists, so a leftover from an earlier process with the same
    // ID has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.load(fifo, &err));  // without O_NONBLOCK this waits for a writer forever
    EXPECT_NE(err.find("FIFO"), std::string::npos) << err;
    std::filesystem::remove(fifo);
}
