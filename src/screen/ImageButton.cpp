/*
 * Stacks two pictures in one sprite and swaps their visibility on press, release and mouse-out.
 */
#include "screen/ImageButton.h"

#include "kit/Press.h"

std::shared_ptr<ImageButton> ImageButton::make(rt::BitmapDataPtr up, rt::BitmapDataPtr down) {
    auto b = std::make_shared<ImageButton>();
    b->init(std::move(up), std::move(down));
    return b;
}

void ImageButton::init(rt::BitmapDataPtr up, rt::BitmapDataPtr down) {
    up_ = std::make_shared<rt::Bitmap>(std::move(up));
    down_ = std::make_shared<rt::Bitmap>(std::move(down));
    // Half the size difference centres the picture: 80 wide over 100 gives an offset of 10, and a
    // larger down picture gets a negative one.
    down_->x = up_->x + (up_->width() - down_->width()) / 2;
    down_->y = up_->y + (up_->height() - down_->height()) / 2;
    down_->visible = false;
    addChild(up_);
    addChild(down_);
    buttonMode = true;
    mouseChildren = false;
    auto pressed = [this](rt::Event&) {
        up_->visible = false;
        down_->visible = true;
    };
    auto released = [this](rt::Event&) {
        up_->visible = true;
        down_->visible = false;
    };
    on(press::downEvent(), this, pressed);
    on(press::upEvent(), this, released);
    // Without this, a press dragged off the button would leave the down picture showing.
    on(rt::ev::MOUSE_OUT, this, released);
}
