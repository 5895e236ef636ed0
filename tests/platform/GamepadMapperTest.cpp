/*
 * Checks the mapper that turns controller buttons and stick positions into key presses, with no
 * SDL device or event loop: the tests call it directly and compare the key events it sends out. A
 * Recorder collects those events through the callback it gives the mapper, and take() hands them
 * over and empties the list, so a comparison covers just what came since the last take(). Events
 * are compared in the order sent, except after a device is removed, where the list is sorted
 * first.
 */
#include <gtest/gtest.h>
#include <SDL_gamecontroller.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/sdl/GamepadMapper.h"

using plat::GamepadMapper;
using B = GamepadMapper::Button;
using A = GamepadMapper::Axis;

namespace {
using Key = std::pair<int, bool>;  // key code, down
// The codes KeyMapTest expects for SDL's own arrow keys. No UP is needed: neither the d-pad's up
// nor the stick's sends a key.
constexpr int LEFT = 37, RIGHT = 39, DOWN = 40;

struct Recorder {
    std::vector<Key> keys;
    // The callback captures this, so a Recorder must stay where it was built: a copy's mapper
    // would still write into the first one's keys. keys is declared first so that it exists before
    // the mapper and outlives it.
    GamepadMapper mapper{[this](int code, bool down) { keys.push_back({code, down}); }};
    std::vector<Key> take() { return std::exchange(keys, {}); }
};

// The cast cuts toward zero, so the raw value is never further out than the fraction asked for.
// The steps below stay clear of the thresholds, so this rounding decides nothing.
int full(double f) { return int(f * GamepadMapper::AXIS_MAX); }
}  // namespace

TEST(GamepadMapperTest, ButtonsPressTheKeysOfTheKeyboardActions) {
    struct Case {
        B button;
        int key;  // 0: nothing
    } cases[] = {{B::A, 90},          {B::X, 88},     {B::B, 67},          {B::Start, 32},
                 {B::Back, 27},       {B::Y, 77},     {B::DpadLeft, LEFT}, {B::DpadRight, RIGHT},
                 {B::DpadDown, DOWN}, {B::DpadUp, 0}, {B::Other, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new mapper for each button, so a key left down by one case cannot swallow the press of
        // the next.
        Recorder r;
        r.mapper.button(0, c.button, true);
        r.mapper.button(0, c.button, true);  // a repeated report changes nothing
        r.mapper.button(0, c.button, false);
        // Three reports must give two events, one down and one up. Key 0 stands for a button
        // without an action, which must give no event at all, not an event with code 0.
        if (c.key)
            EXPECT_EQ(r.take(), (std::vector<Key>{{c.key, true}, {c.key, false}}));
        else
            EXPECT_TRUE(r.take().empty());
    }
}

TEST(GamepadMapperTest, StickHasADeadZoneWithHysteresis) {
    Recorder r;
    struct Step {
        A axis;
        double value;
        std::vector<Key> expected;
    } steps[] = {
        {A::LeftX, 0.2, {}},
        {A::LeftX, 0.45, {}},  // inside the engage threshold
        {A::LeftX, 0.55, {{RIGHT, true}}},
        {A::LeftX, 0.4, {}},  // held until back inside the release threshold
        {A::LeftX, 0.31, {}},
        {A::LeftX, 0.29, {{RIGHT, false}}},
        {A::LeftX, 0.45, {}},  // must pass the engage threshold again
        {A::LeftX, -0.6, {{LEFT, true}}},
        {A::LeftX, 0.7, {{LEFT, false}, {RIGHT, true}}},  // a flick across lets go first
        {A::LeftX, -1.0, {{RIGHT, false}, {LEFT, true}}},
        {A::LeftX, 0, {{LEFT, false}}},
        {A::LeftY, 0.6, {{DOWN, true}}},  // y grows downward
        {A::LeftY, -1.0, {{DOWN, false}}},  // up steers nothing
        {A::LeftY, 0.1, {}},
        {A::Other, 1.0, {}},  // right stick, triggers
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "axis " << int(s.axis) << " at " << s.value);
        r.mapper.axis(0, s.axis, full(s.value));
        // Emptying the list at each step ties an unexpected event to the step that caused it.
        EXPECT_EQ(r.take(), s.expected);
    }
    // The steps leave LeftX at 0, so this is a fresh press. A signed 16-bit axis reaches one
    // further down than up, -32768 against 32767.
    r.mapper.axis(0, A::LeftX, -32768);  // the raw minimum is a little past full
    EXPECT_EQ(r.take(), (std::vector<Key>{{LEFT, true}}));
}

// Three sources hold LEFT: the first controller's d-pad, its stick, and the second controller's
// d-pad. Only the first press and the last release may reach the game; an up event sent any
// earlier would stop the hero while a source still holds the key.
TEST(GamepadMapperTest, KeyStaysDownWhileAnySourceHoldsIt) {
    Recorder r;
    r.mapper.button(0, B::DpadLeft, true);
    r.mapper.axis(0, A::LeftX, full(-0.9));
    r.mapper.button(1, B::DpadLeft, true);  // a second controller
    EXPECT_EQ(r.take(), (std::vector<Key>{{LEFT, true}}));
    r.mapper.button(0, B::DpadLeft, false);
    r.mapper.axis(0, A::LeftX, 0);
    // Two of the three have let go by now, and the second controller alone keeps the key down.
    EXPECT_TRUE(r.take().empty());
    EXPECT_TRUE(r.mapper.holds(LEFT));
    r.mapper.button(1, B::DpadLeft, false);
    EXPECT_EQ(r.take(), (std::vector<Key>{{LEFT, false}}));
    EXPECT_FALSE(r.mapper.holds(LEFT));
}

TEST(GamepadMapperTest, RemovingADeviceReleasesOnlyWhatItHeld) {
    Recorder r;
    r.mapper.button(3, B::A, true);
    r.mapper.axis(3, A::LeftX, full(0.8));
    r.mapper.axis(3, A::LeftY, full(0.8));
    r.mapper.button(4, B::Start, true);
    r.mapper.button(4, B::DpadDown, true);
    // Throws away the presses, so that the next take() shows the releases alone.
    r.take();
    r.mapper.removeDevice(3);
    auto released = r.take();
    // The order in which a removed device's keys are let go is left open. Pairs sort by key code
    // first, so 39 comes before 90 here and 32 before 40 further down.
    std::sort(released.begin(), released.end());
    // Down is still held by the other controller's d-pad.
    EXPECT_EQ(released, (std::vector<Key>{{RIGHT, false}, {90, false}}));
    EXPECT_TRUE(r.mapper.holds(DOWN));
    // The stick of the removed device starts from rest if it comes back.
    r.mapper.axis(3, A::LeftX, full(0.4));
    // 0.4 lies between the two thresholds: enough to keep a key held, too little to press one from
    // rest.
    EXPECT_TRUE(r.take().empty());
    r.mapper.removeDevice(4);
    released = r.take();
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<Key>{{32, false}, {DOWN, false}}));
    // Removing a device a second time finds nothing held and must not send the releases again.
    r.mapper.removeDevice(4);
    EXPECT_TRUE(r.take().empty());
}

// Inputs without an action of their own, such as the left shoulder and the right stick, come out
// as Other, which the tests above show to send no key.
TEST(GamepadMapperTest, TranslatesSdlNumbers) {
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_A), B::A);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_B), B::B);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_X), B::X);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_Y), B::Y);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_START), B::Start);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_BACK), B::Back);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT), B::DpadLeft);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), B::DpadRight);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_DOWN), B::DpadDown);
    EXPECT_EQ(GamepadMapper::buttonFromSdl(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), B::Other);
    EXPECT_EQ(GamepadMapper::axisFromSdl(SDL_CONTROLLER_AXIS_LEFTX), A::LeftX);
    EXPECT_EQ(GamepadMapper::axisFromSdl(SDL_CONTROLLER_AXIS_LEFTY), A::LeftY);
    EXPECT_EQ(GamepadMapper::axisFromSdl(SDL_CONTROLLER_AXIS_RIGHTX), A::Other);
}
