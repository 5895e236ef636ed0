/*
 * The two pointer listeners start one-second tweens on the same bitmap, and the newer takes alpha
 * over from the older, so a quick exit fades back from the opacity reached.
 */
#include "screen/BackButton.h"

#include "runtime/Runtime.h"

std::shared_ptr<BackButton> BackButton::make() {
    auto b = std::make_shared<BackButton>();
    b->init();
    return b;
}

void BackButton::init() {
    pic_ = std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap(PICTURE));
    pic_->alpha = 0.5;
    addChild(pic_);
    buttonMode = true;
    mouseChildren = false;
    // Weak, so the listeners do not keep the picture alive.
    std::weak_ptr<rt::Bitmap> p = pic_;
    on(rt::ev::MOUSE_OVER, this, [p](rt::Event&) {
        if (auto b = p.lock()) rt::Runtime::get().tweens().to(b, 1, {{rt::Prop::Alpha, 1}});
    });
    on(rt::ev::MOUSE_OUT, this, [p](rt::Event&) {
        if (auto b = p.lock()) rt::Runtime::get().tweens().to(b, 1, {{rt::Prop::Alpha, 0.5}});
    });
}
