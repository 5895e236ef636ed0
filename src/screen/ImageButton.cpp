#include "screen/ImageButton.h"

std::shared_ptr<ImageButton> ImageButton::make(rt::BitmapDataPtr up, rt::BitmapDataPtr down) {
    auto b = std::make_shared<ImageButton>();
    b->init(std::move(up), std::move(down));
    return b;
}

void ImageButton::init(rt::BitmapDataPtr up, rt::BitmapDataPtr down) {
    up_ = std::make_shared<rt::Bitmap>(std::move(up));
    down_ = std::make_shared<rt::Bitmap>(std::move(down));
    down_->x = up_->x + (up_->width() - down_->width()) / 2;
    down_->y = up_->y + (up_->height() - down_->height()) / 2;
    down_->visible = false;
    addChild(up_);
    addChild(down_);
    buttonMode = true;
    mouseChildren = false;
    auto press = [this](rt::Event&) {
        up_->visible = false;
        down_->visible = true;
    };
    auto release = [this](rt::Event&) {
        up_->visible = true;
        down_->visible = false;
    };
    on(rt::ev::MOUSE_DOWN, this, press);
    on(rt::ev::MOUSE_UP, this, release);
    on(rt::ev::MOUSE_OUT, this, release);
    // On the phone a finger presses it as the mouse does elsewhere.
    on(rt::ev::TOUCH_BEGIN, this, press);
    on(rt::ev::TOUCH_END, this, release);
}
