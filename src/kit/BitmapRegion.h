#pragma once
// Copies a rectangle of a picture into a new picture of its own.
#include "runtime/BitmapData.h"

class BitmapRegion {
public:
    static rt::BitmapDataPtr getBitmap(const rt::BitmapData& src, int x, int y, int width, int height);
    static rt::BitmapDataPtr getBitmapRect(const rt::BitmapData& src, const rt::Rect& r);
};
