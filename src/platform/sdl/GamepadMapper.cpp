/*
 * Turns controller buttons and stick movement into key presses by recording, for each key, which
 * sources hold it. button() and axis() both end in set(), the one place that changes this record
 * and calls the sink. A source is a device with a number; button numbers stay below 100, where the
 * stick directions begin, so the two can't clash.
 */
#include "platform/sdl/GamepadMapper.h"

#include <SDL_gamecontroller.h>

#include <algorithm>
#include <vector>

#include "runtime/Stage.h"

namespace plat {

namespace {
// Source ids: buttons use their own number; the stick's four half-axes come after them.
constexpr int STICK_LEFT = 100, STICK_RIGHT = 101, STICK_DOWN = 102, STICK_UP = 103;
}  // namespace

GamepadMapper::Button GamepadMapper::buttonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Button::A;
        case SDL_CONTROLLER_BUTTON_B:
            return Button::B;
        case SDL_CONTROLLER_BUTTON_X:
            return Button::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return Button::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Button::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return Button::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Button::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Button::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Button::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Button::DpadRight;
        default:
            return Button::Other;
    }
}

GamepadMapper::Axis GamepadMapper::axisFromSdl(int a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return Axis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return Axis::LeftY;
        default:
            return Axis::Other;
    }
}

// Buttons without a key, such as d-pad up, give 0, which set() ignores.
int GamepadMapper::keyFor(Button b) {
    switch (b) {
        case Button::A:
            return rt::key::Z;
        case Button::X:
            return rt::key::X;
        case Button::B:
            return rt::key::C;
        case Button::Start:
            return rt::key::SPACE;
        case Button::Back:
            return rt::key::ESCAPE;
        case Button::Y:
            return rt::key::M;
        case Button::DpadLeft:
            return rt::key::LEFT;
        case Button::DpadRight:
            return rt::key::RIGHT;
        case Button::DpadDown:
            return rt::key::DOWN;
        default:
            return 0;
    }
}

bool GamepadMapper::holds(int keyCode) const {
    auto it = holders_.find(keyCode);
    // A key stays in the map with an empty set after its last release, so finding it is not
    // enough.
    return it != holders_.end() && !it->second.empty();
}

void GamepadMapper::set(int device, int sourceId, int keyCode, bool on) {
    if (!keyCode) return;
    auto& who = holders_[keyCode];
    // The sink hears only of changes between held and free. If d-pad left and the stick both hold
    // LEFT, letting go of one sends nothing. A repeated press of the same source changes nothing
    // either, because the holders form a set.
    const bool before = !who.empty();
    if (on)
        who.insert({device, sourceId});
    else
        who.erase({device, sourceId});
    const bool after = !who.empty();
    if (before != after && sink_) sink_(keyCode, after);
}

void GamepadMapper::button(int device, Button b, bool down) { set(device, int(b), keyFor(b), down); }

void GamepadMapper::axis(int device, Axis a, int value) {
    if (a == Axis::Other) return;
    // The raw range reaches -32768, slightly past -AXIS_MAX, so the result is clamped to -1.
    const double v = std::clamp(double(value) / AXIS_MAX, -1.0, 1.0);
    const int neg = a == Axis::LeftX ? STICK_LEFT : STICK_UP;
    const int pos = a == Axis::LeftX ? STICK_RIGHT : STICK_DOWN;
    const int negKey = a == Axis::LeftX ? rt::key::LEFT : 0;  // pushing up steers nothing
    const int posKey = a == Axis::LeftX ? rt::key::RIGHT : rt::key::DOWN;
    auto update = [&](int source, int key, double amount) {
        if (!key) return;
        auto it = holders_.find(key);
        // Asks about this stick direction alone; another source holding the same key must not
        // count.
        const bool held = it != holders_.end() && it->second.count({device, source});
        // A raw value of 16384 (just over 0.5) presses the key. It then stays down at 0.4 and is
        // released at 9830, just under 0.3.
        if (!held && amount >= ENGAGE)
            set(device, source, key, true);
        else if (held && amount < RELEASE)
            set(device, source, key, false);
    };
    // Release first, so a flick straight across lets go of one side before taking the other.
    if (v >= 0) {
        // The side pointed away from gets a zero or negative amount, which is below RELEASE and so
        // frees it. A centred stick frees both.
        update(neg, negKey, -v);
        update(pos, posKey, v);
    } else {
        update(pos, posKey, v);
        update(neg, negKey, -v);
    }
}

void GamepadMapper::removeDevice(int device) {
    std::vector<std::pair<int, int>> drop;  // (key, source)
    for (auto& [key, who] : holders_)
        for (auto& s : who)
            if (s.first == device) drop.push_back({key, s.second});
    // Releases are made after the search because set() erases from the very sets being walked.
    // Keys another device still holds stay down.
    for (auto& [key, source] : drop) set(device, source, key, false);
}

}  // namespace plat
