#pragma once
// Game controllers played like the keyboard: their buttons and left stick become the key presses
// the game already knows, so nothing else has to learn about controllers.
//
//   d-pad / left stick   Left (37), Right (39), Down (40)    (up is not used by the game)
//   A  -> Z (90, jump)     X -> X (88, stone)     B -> C (67, fireball)
//   Start -> Space (32, pause)   Back -> Escape (27, the exit question; back in menus)
//   Y -> M (77, mute)
//
// A key goes down when the first source asks for it (any device, d-pad or stick) and up when the
// last one lets go. The stick has a dead zone with hysteresis: a direction engages beyond
// ENGAGE and lets go only back inside RELEASE, so a stick resting near the edge does not flicker.
// Pure logic: the platform feeds it controller events; tests feed it directly.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace plat {

class GamepadMapper {
public:
    enum class Button { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Other };
    enum class Axis { LeftX, LeftY, Other };
    static constexpr double ENGAGE = 0.5, RELEASE = 0.3;  // fractions of full deflection
    static constexpr int AXIS_MAX = 32767;

    using KeySink = std::function<void(int keyCode, bool down)>;
    explicit GamepadMapper(KeySink sink) : sink_(std::move(sink)) {}

    // SDL's controller button and axis numbers (SDL_GameControllerButton / Axis) to ours.
    static Button buttonFromSdl(int sdlButton);
    static Axis axisFromSdl(int sdlAxis);

    void button(int device, Button b, bool down);
    // value: raw axis position, -32768 .. 32767 (y grows downward).
    void axis(int device, Axis a, int value);
    // The device is gone: every key it held is released.
    void removeDevice(int device);

    bool holds(int keyCode) const;

private:
    // One thing that can hold a key: a button, or one direction of one stick axis.
    using Source = std::pair<int, int>;  // (device, source id)
    void set(int device, int sourceId, int keyCode, bool on);
    static int keyFor(Button b);

    KeySink sink_;
    std::map<int, std::set<Source>> holders_;  // key code -> who holds it
};

}  // namespace plat
