#pragma once
// The root of the display tree: the window's 600 x 350 units. The platform queues input here in
// window units; the runtime dispatches it at the start of the frame, hit-testing pointer and touch
// input against what is drawn (top-most first).
#include <optional>
#include <vector>

#include "runtime/DisplayObjectContainer.h"

namespace rt {

// Key codes as the game names them.
namespace key {
inline constexpr int BACKSPACE = 8, ENTER = 13, ESCAPE = 27, SPACE = 32, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
inline constexpr int A = 65, C = 67, D = 68, M = 77, S = 83, X = 88, Z = 90;
inline constexpr int F11 = 122;
inline constexpr int BACK = 0x01000016;  // the phone's Back key
}  // namespace key

class Stage : public DisplayObjectContainer {
public:
    Stage();
    double stageWidth = 600, stageHeight = 350;
    // Frames a second of the game's updates: the display's rate by default; lower (the phone
    // variant back from the background) updates only every so many frames; 0 freezes the game.
    static constexpr double DEFAULT_FRAME_RATE = 60;
    double frameRate = DEFAULT_FRAME_RATE;
    // The screen the window is on: dots per inch and full width in pixels. On-screen controls size
    // themselves from these; the defaults (a desktop window) give them their drawn size.
    double screenDPI = 160, fullScreenWidth = 600;
    // Lets the mouse stand in for a finger (the phone variant run on a desktop): each left-button
    // press, drag and release is also sent as touch point MOUSE_TOUCH_ID (begin, move, end, tap),
    // right after the mouse events it came from. Off by default.
    bool mouseAsTouch = false;
    static constexpr int MOUSE_TOUCH_ID = 0;
    // The other way round, for a game played with the mouse on a touch screen (the desktop game):
    // the first finger down also drives the mouse (press, drag, release) until it lifts, right after
    // the touch events it came from; further fingers stay touches only. Ignored while mouseAsTouch
    // is on, so that no press is ever sent back where it came from. Off by default.
    bool touchAsMouse = false;

    enum class InputType {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        TouchBegin,
        TouchMove,
        TouchEnd,
        FocusIn,
        FocusOut
    };
    struct Input {
        InputType type;
        int code = 0;  // key code or touch id
        double x = 0, y = 0;
    };
    void queue(const Input& in) { queue_.push_back(in); }
    void queueKey(int code, bool down) { queue({down ? InputType::KeyDown : InputType::KeyUp, code, 0, 0}); }
    void queuePointer(InputType t, double px, double py) { queue({t, 0, px, py}); }
    void queueTouch(InputType t, int id, double px, double py) { queue({t, id, px, py}); }
    void dispatchQueuedInput();
    // What is queued for the coming frame (recorders read it; replays drop live input).
    const std::vector<Input>& pendingInput() const { return queue_; }
    void clearPendingInput() { queue_.clear(); }

    // The object that receives pointer input at a stage point (what a press there would target).
    DisplayObject* hitTarget(double sx, double sy);
    bool isKeyDown(int code) const;
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool hasFocus() const { return focused_; }
    // Keyboard events go to the focus object when set (and bubble), else to the stage.
    DisplayObject* focus = nullptr;

private:
    void dispatchInput(const Input& in);
    // The mouse played by a finger, or a finger played by the mouse: sent once, never copied back.
    void dispatchMirrored(const Input& in);
    void mirrorTouch(const Input& in);
    DisplayObject* deepestHit(DisplayObjectContainer& c, double sx, double sy);
    // Whether something between a hit and a container (the hit included) takes pointer input.
    static bool takesInputWithin(const DisplayObject& hit, const DisplayObjectContainer& within);
    void sendMouse(DisplayObject* target, const char* type, double sx, double sy);
    void sendTouch(DisplayObject* target, const char* type, int id, double sx, double sy);

    std::vector<Input> queue_, work_;
    std::vector<int> keysDown_;
    std::weak_ptr<DisplayObject> over_, pressed_;
    struct Touch {
        int id;
        std::weak_ptr<DisplayObject> target;
        double x0, y0;
    };
    std::vector<Touch> touches_;
    double mouseX_ = 0, mouseY_ = 0;
    bool mouseTouching_ = false;  // a press is being sent as a touch (mouseAsTouch)
    bool buttonDown_ = false;  // the mouse button is held (by the mouse or by a finger playing it)
    std::optional<int> mouseFinger_;  // the touch id that drives the mouse (touchAsMouse)
    bool mirrored_ = false;  // the input being dispatched is a copy (finger of the mouse, or mouse of a finger)
    bool focused_ = true;
};

}  // namespace rt
