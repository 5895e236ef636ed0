#pragma once
// The back button: its picture at half opacity, brightening while the pointer is over it.
#include <memory>

#include "runtime/Bitmap.h"
#include "runtime/Sprite.h"

class BackButton : public rt::Sprite {
public:
    static inline const char* PICTURE = "back_button";
    static std::shared_ptr<BackButton> make();
    rt::Bitmap& picture() { return *pic_; }

private:
    void init();
    std::shared_ptr<rt::Bitmap> pic_;
};
