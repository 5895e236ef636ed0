#include "game/trap/fire/Dot.h"

Dot::Dot(rt::BitmapDataPtr sheet) {
    img_ = std::make_shared<rt::Bitmap>(std::move(sheet));
    img_->x = img_->y = -CELL / 2;
    addChild(img_);
    showFrame(1);
}

// A region of the one strip: no picture is copied when a dot starts again.
void Dot::showFrame(int n) {
    frame_ = n;
    img_->setRegion(rt::Rect{(n - 1) * CELL, 0, CELL, CELL});
}
