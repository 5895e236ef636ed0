#pragma once
// Keyboard and game-controller use of a screen's buttons: a visible focus that arrows, Tab and the
// d-pad move, Return (or the pad's A) presses, Escape (or the pad's B) takes as "back". With
// nothing focused yet, Return or Space presses the first button and shows the focus there: most
// players press Return or Space before any arrow.
//
// Pressing sends the focused button the same pointer events a mouse press and release on its
// middle would, so every screen keeps one way of reacting to its buttons. Each screen owns one
// MenuFocus for its buttons; keys go to the top-most one on the stage (route()).
#include <functional>
#include <memory>
#include <vector>

#include "runtime/DisplayObjectContainer.h"
#include "runtime/Shape.h"

class MenuFocus {
public:
    static constexpr int TAB = 9;
    static constexpr std::uint32_t MARKER_COLOR = 0xD8D668, MARKER_EDGE = 0x5A4300;

    // `host` is the screen: the marker is drawn in it, and it decides which MenuFocus is on top.
    explicit MenuFocus(rt::DisplayObjectContainer& host);
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // The buttons in the order the focus visits them; hidden or detached ones are skipped.
    void setButtons(std::vector<std::weak_ptr<rt::DisplayObject>> buttons);
    // The pad arrives as keyboard keys (A as Z, B as C). Screens where Z and C mean nothing else
    // let them press and go back too.
    bool padKeys = true;
    // Return and Space press the first button when nothing is focused. Screens where those keys
    // already mean something without a focus (the map starts its level) turn this off.
    bool enterPressesFirst = true;
    // Escape (and the pad's B where padKeys): nothing when not set.
    std::function<void()> onBack;
    // Offered every key first; true when the screen took it (the map's arrow keys).
    std::function<bool(int)> before;

    // Gives a key to the focus of the top-most screen on the stage; true when it was taken.
    static bool route(int keyCode);
    bool key(int keyCode);
    // Sends a button what a pointer press and release on its middle would.
    static void pressObject(rt::DisplayObject& button);
    rt::DisplayObject* focused() const;
    // Puts the focus on one of the buttons (a box that opens with a safe answer chosen).
    void focusOn(rt::DisplayObject& button);
    void clear();
    bool markerShown() const { return marker_ && marker_->parent(); }

private:
    bool usable(const rt::DisplayObject& b) const;
    void move(int step);
    void press();
    void show(rt::DisplayObject* b);
    static MenuFocus* topMost(rt::DisplayObjectContainer& c);

    rt::DisplayObjectContainer& host_;
    std::vector<std::weak_ptr<rt::DisplayObject>> buttons_;
    std::weak_ptr<rt::DisplayObject> current_;
    std::shared_ptr<rt::Shape> marker_;
};
