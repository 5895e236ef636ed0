#pragma once
// The level's on-screen controls for touch screens: the four-way pad bottom left and the fireball
// (A), stone (B) and jump (C) buttons in a row bottom right, all sized by JoyStick::controlScale().
//
// Use from the level:
//   controls_ = std::make_unique<TouchControls>();
//   controls_->attach(*this);              // attaches, places, keeps them in front of the level
//   controls_->onPress = [this](TouchControls::Button b) { ... jump / throw, if in play ... };
//   controls_->onRelease = [this](TouchControls::Button b) { ... allow the next throw ... };
//   controls_->hide(); ... controls_->show();   controls_->showButton(Button::A, false);
//   every frame: controls_->left(), right(), down(), up(); pressed(Button::C)
//   the camera: for each button, putOriginalX/Y(view edge) with button(b); the pad at
//   view left + pad().getWidth() / 2 + 20, view top + window height - pad().getHeight() / 2 - 20
//
// onPress runs when a touch begins on a visible button; onRelease when that touch ends, wherever
// it ends, or slides off the button. The level's own rules (mode, hurt time) stay with the level.
//
// In the phone build the mouse also stands in for finger 0 while the controls exist (so the phone
// variant can be played on a desktop).
#include <array>
#include <functional>
#include <memory>

#include "android/VirtualButton.h"
#include "kit/android/GamePad.h"
#include "runtime/DisplayObjectContainer.h"

class TouchControls {
public:
    enum class Button { A, B, C };  // fireball, stone, jump
    static constexpr const char* PICTURES[3] = {"button_a", "button_b", "button_c"};
    static constexpr double EDGE = 20, GAP = 2;
    static constexpr double PRESSED_ALPHA = 0.5;

    // Builds the pad and the buttons (not attached yet).
    TouchControls();
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    // Attaches everything to the level, sets the pad's thresholds (0.3 up, 0.1 right, 0.3 down,
    // 0.1 left), puts every control at its home place in the window, and from now on brings them
    // back to the front whenever anything is attached anywhere inside the level.
    void attach(rt::DisplayObjectContainer& level);

    void show();  // all four
    void hide();
    void showButton(Button b, bool shown);

    bool left() const { return pad_->isLeft(); }
    bool right() const { return pad_->isRight(); }
    bool up() const { return pad_->isUp(); }
    bool down() const { return pad_->isDown(); }
    bool pressed(Button b) const { return button(b).isPressed(); }

    std::function<void(Button)> onPress, onRelease;

    GamePad& pad() const { return *pad_; }
    VirtualButton& button(Button b) const { return *buttons_[int(b)]; }
    const std::shared_ptr<GamePad>& padPtr() const { return pad_; }
    const std::shared_ptr<VirtualButton>& buttonPtr(Button b) const { return buttons_[int(b)]; }

private:
    void bringToFront();
    bool ours(const rt::DisplayObject* o) const;

    std::shared_ptr<GamePad> pad_;
    std::array<std::shared_ptr<VirtualButton>, 3> buttons_;
    std::weak_ptr<rt::DisplayObject> level_;
    // A level that is not owned through a shared_ptr (still being constructed) is reached through
    // the plain pointer; the level owns the controls, so it outlives them.
    rt::DisplayObjectContainer* levelRaw_ = nullptr;
    bool levelShared_ = false;
    bool reordering_ = false;
};
