#pragma once
// Named events as the display tree carries them. An event travels from its target up to the root
// when it bubbles; listeners see the target and the object they listen on (currentTarget).
#include <string>

namespace rt {

class EventDispatcher;

// Event names the runtime itself sends.
namespace ev {
inline constexpr const char* ADDED = "added";  // bubbles from an object that got a parent
inline constexpr const char* REMOVED = "removed";  // bubbles from an object about to lose its parent
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";  // every object of a subtree that joins the stage
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* CLICK = "click";
inline constexpr const char* TOUCH_BEGIN = "touchBegin";
inline constexpr const char* TOUCH_MOVE = "touchMove";
inline constexpr const char* TOUCH_END = "touchEnd";
inline constexpr const char* TOUCH_TAP = "touchTap";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";
inline constexpr const char* SOUND_COMPLETE = "soundComplete";
inline constexpr const char* LINK = "link";
}  // namespace ev

struct Event {
    explicit Event(std::string type_, bool bubbles_ = false) : type(std::move(type_)), bubbles(bubbles_) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() {
        propagationStopped = true;
        immediateStopped = true;
    }

    std::string type;
    bool bubbles = false;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    bool propagationStopped = false;
    bool immediateStopped = false;
};

struct KeyboardEvent : Event {
    KeyboardEvent(std::string type_, int keyCode_) : Event(std::move(type_), true), keyCode(keyCode_) {}
    int keyCode = 0;
    bool fromPad = false;  // a game controller's button or stick, as the key it stands for
};

struct MouseEvent : Event {
    MouseEvent(std::string type_, double sx, double sy) : Event(std::move(type_), true), stageX(sx), stageY(sy) {}
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;  // in the coordinates of currentTarget when dispatched
};

struct TouchEvent : Event {
    TouchEvent(std::string type_, int id, double sx, double sy)
        : Event(std::move(type_), true), touchPointID(id), stageX(sx), stageY(sy) {}
    int touchPointID = 0;
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;
};

struct TextEvent : Event {
    TextEvent(std::string type_, std::string text_) : Event(std::move(type_), true), text(std::move(text_)) {}
    std::string text;
};

}  // namespace rt
