/*
 * Builds three on-screen buttons and a direction pad, lays them out along the bottom of the stage
 * and reports presses through onPress and onRelease. Once attached, it listens for objects added
 * to the level and adds its own controls again so that they stay in front.
 */
#include "level/TouchControls.h"

#include "data/GameValues.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

TouchControls::TouchControls() {
    auto& assets = rt::Runtime::get().assets();
    const double s = JoyStick::controlScale();
    for (int i = 0; i < 3; ++i) {
        const rt::BitmapDataPtr pic = assets.bitmap(PICTURES[i]);
        auto up = std::make_shared<rt::Bitmap>(pic);
        auto down = std::make_shared<rt::Bitmap>(pic);
        up->smoothing = down->smoothing = true;
        down->alpha = PRESSED_ALPHA;
        auto b = std::make_shared<VirtualButton>(up, down, 0, 0);
        b->scaleX = b->scaleY = s;
        // The index is the button's identity, so PICTURES must follow the order of the Button
        // values.
        const Button which = Button(i);
        b->onPressChange = [this, which](bool pressed) {
            // Looked up at the moment of the press, so the callbacks may be set or replaced after
            // construction.
            auto& fn = pressed ? onPress : onRelease;
            if (fn) fn(which);
        };
        buttons_[i] = std::move(b);
    }
    pad_ = std::make_shared<GamePad>();
    pad_->touchInput = GameValues::touchInput;
}

TouchControls::~TouchControls() {
    // A level that was shared and has since gone must not be touched through the raw pointer. One
    // that was never shared cannot be checked, so it has to outlive these controls.
    if (auto l = level_.lock())
        l->offAll(this);
    else if (levelRaw_ && !levelShared_)
        levelRaw_->offAll(this);
    // The level may still hold the buttons as children, and their handlers capture this.
    for (auto& b : buttons_) b->onPressChange = nullptr;
}

void TouchControls::attach(rt::DisplayObjectContainer& level) {
    auto& stage = rt::Runtime::get().stage();
    // The phone variant on a desktop: the mouse plays the finger.
    if (GameValues::touchInput) stage.mouseAsTouch = true;

    const double W = stage.stageWidth, H = stage.stageHeight;
    for (auto& b : buttons_) level.addChild(b);
    const double w = buttons_[0]->width(), hb = buttons_[0]->height();
    // With W 800, w 80, GAP 10 and EDGE 20 the left edges would be 510, 600 and 690.
    for (int i = 0; i < 3; ++i) {
        // A, B, C from left to right, C nearest the corner.
        buttons_[i]->setOX(W - (3 - i) * (w + GAP) - EDGE);
        buttons_[i]->setOY(H - hb - EDGE);
    }

    level.addChild(pad_);
    pad_->setTrigger(0.3, 0.1, 0.3, 0.1);
    pad_->x = pad_->getWidth() / 2 + EDGE;
    pad_->y = H - pad_->getHeight() / 2 - EDGE;

    // Must run before level_ and levelShared_ are overwritten, as they tell whether the previous
    // level can still be reached.
    if (levelRaw_ && levelRaw_ != &level && (!levelShared_ || !level_.expired())) levelRaw_->offAll(this);
    level_ = level.weak_from_this();
    levelShared_ = !level_.expired();
    levelRaw_ = &level;
    level.on(rt::ev::ADDED, this, [this](rt::Event& e) {
        // Without these tests, adding the controls again would set off this listener again.
        if (reordering_ || ours(static_cast<const rt::DisplayObject*>(e.target))) return;
        bringToFront();
    });
}

bool TouchControls::ours(const rt::DisplayObject* o) const {
    if (!o) return false;
    if (pad_->contains(o)) return true;
    for (auto& b : buttons_)
        if (b->contains(o)) return true;
    return false;
}

void TouchControls::bringToFront() {
    if (!levelRaw_ || (levelShared_ && level_.expired())) return;
    // Re-attaching to the same owner only reorders; the guard covers a control someone detached.
    reordering_ = true;
    levelRaw_->addChild(pad_);
    for (auto& b : buttons_) levelRaw_->addChild(b);
    reordering_ = false;
}

// Also brings back a button that showButton() had hidden.
void TouchControls::show() {
    pad_->visible = true;
    for (auto& b : buttons_) b->visible = true;
}

void TouchControls::hide() {
    pad_->visible = false;
    for (auto& b : buttons_) b->visible = false;
}

void TouchControls::showButton(Button b, bool shown) { buttons_[int(b)]->visible = shown; }
