#include "android/VirtualButton.h"

#include "runtime/Runtime.h"

VirtualButton::VirtualButton(std::shared_ptr<rt::DisplayObject> upPicture,
                             std::shared_ptr<rt::DisplayObject> downPicture, double px, double py)
    : up_(std::move(upPicture)), down_(std::move(downPicture)) {
    buttonMode = true;
    mouseChildren = false;
    if (down_) {
        down_->mouseEnabled = false;
        down_->visible = false;
        addChild(down_);
    }
    if (up_) {
        up_->mouseEnabled = false;
        addChild(up_);
    }
    ox = x = px;
    oy = y = py;

    on(rt::ev::TOUCH_BEGIN, this, [this](rt::Event& e) { press(static_cast<rt::TouchEvent&>(e).touchPointID); });
    // Ends and slides are watched on the whole window: a finger that leaves the button sends
    // nothing to it any more.
    auto st = rt::Runtime::get().stagePtr();
    stage_ = st;
    st->on(rt::ev::TOUCH_END, this, [this](rt::Event& e) {
        if (pressed_ && static_cast<rt::TouchEvent&>(e).touchPointID == touchId_) release();
    });
    st->on(rt::ev::TOUCH_MOVE, this, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        if (pressed_ && t.touchPointID == touchId_ && !(visible && hitTestPoint(t.stageX, t.stageY, true))) release();
    });
}

VirtualButton::~VirtualButton() {
    if (auto s = stage_.lock()) s->offAll(this);
}

void VirtualButton::setOX(double v) { ox = x = v; }
void VirtualButton::setOY(double v) { oy = y = v; }

void VirtualButton::press(int id) {
    // A second finger on a held button takes it over; it stays down until that one lifts.
    touchId_ = id;
    if (pressed_) return;
    pressed_ = true;
    if (up_) up_->visible = false;
    if (down_) down_->visible = true;
    if (onPressChange) onPressChange(true);
}

void VirtualButton::release() {
    pressed_ = false;
    if (up_) up_->visible = true;
    if (down_) down_->visible = false;
    if (onPressChange) onPressChange(false);
}
