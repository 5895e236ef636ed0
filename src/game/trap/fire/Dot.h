#pragma once
// One flame particle of a fire: a 12 x 12 cell of the dot strip, centred on its origin. The fire
// moves it; the dot only knows its speed and how high it rises before it starts again.
#include <memory>

#include "runtime/Bitmap.h"
#include "runtime/BitmapData.h"
#include "runtime/Sprite.h"

class Dot : public rt::Sprite {
public:
    static constexpr double CELL = 12;
    static constexpr const char* SHEET = "fire_dot";

    explicit Dot(rt::BitmapDataPtr sheet);
    // Shows cell n (from 1) of the strip.
    void showFrame(int n);
    int frame() const { return frame_; }

    double dotSpeed = 0;  // units per display frame
    double dotHeight = 0;  // how far above the fire's base it rises

private:
    std::shared_ptr<rt::Bitmap> img_;
    int frame_ = 0;
};
