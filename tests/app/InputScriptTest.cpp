#include <gtest/gtest.h>

#include "app/InputScript.h"

using app::InputScript;
using T = rt::Stage::InputType;

TEST(InputScriptTest, ReadsEveryCommandInFrameOrder) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("seed 42   # fixed\nstart Forest\n"
                        "at 0 press Right\nat 3 tap z\nat 3 click 10.5 20\nat 4 pointer 1 2\n"
                        "at 5 touch 2 begin 100 200\nat 6 focus lost\nat 7 release Right\nat 8 step 16.5\n",
                        "s.txt", &err))
        << err;
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.start, "Forest");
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
        {"at 1 press Q7", "unknown key"},
        {"at 5 press Z\nat 4 release Z", ":2: frame goes backwards"},
        {"at 1 click ten 20", "two numbers"},
        {"jump 3", "unknown command"},
        {"at x press Z", "frame number"},
        {"at 1 touch 1 hover 1 1", "begin, move or end"},
        {"start Moon", "Desert, City"},
        {"seed -4", "whole number"},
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
    for (int code : {rt::key::LEFT, rt::key::RIGHT, rt::key::DOWN, rt::key::UP, rt::key::SPACE, rt::key::ESCAPE, rt::key::ENTER,
                     rt::key::BACK, int('A'), int('Z'), int('0'), int('9')}) {
        auto name = InputScript::keyName(code);
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_EQ(InputScript::keyCode(name), code) << name;
    }
    EXPECT_TRUE(InputScript::keyName(112).empty());  // F1: not part of the game
}
