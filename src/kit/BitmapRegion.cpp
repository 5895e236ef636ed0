/*
 * Both forms end in getBitmapRect, which copies the rectangle into a new bitmap of its size.
 */
#include "kit/BitmapRegion.h"

#include <cmath>

rt::BitmapDataPtr BitmapRegion::getBitmap(const rt::BitmapData& src, int x, int y, int width, int height) {
    return getBitmapRect(src, {double(x), double(y), double(width), double(height)});
}

rt::BitmapDataPtr BitmapRegion::getBitmapRect(const rt::BitmapData& src, const rt::Rect& r) {
    // Rounded, not cut off: a width of 11.6 gives 12.
    auto out = std::make_shared<rt::BitmapData>(int(std::lround(r.width)), int(std::lround(r.height)), true, 0);
    out->copyPixels(src, r, 0, 0, false);
    return out;
}
