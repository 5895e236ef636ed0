#pragma once
// A two-picture button: the down picture, centred over the up picture, shows while pressed.
#include <memory>

#include "runtime/Bitmap.h"
#include "runtime/Sprite.h"

class ImageButton : public rt::Sprite {
public:
    static std::shared_ptr<ImageButton> make(rt::BitmapDataPtr up, rt::BitmapDataPtr down);
    bool showingDown() const { return down_->visible; }

private:
    void init(rt::BitmapDataPtr up, rt::BitmapDataPtr down);
    std::shared_ptr<rt::Bitmap> up_, down_;
};
