/*
 * Renders a display object into a new bitmap through the runtime's drawToBitmap hook; without a
 * hook the bitmap stays blank.
 */
#include "kit/Utility.h"

#include <cmath>

#include "runtime/Runtime.h"

rt::BitmapDataPtr Utility::getBitmap(rt::DisplayObject& obj) {
    // Rounded up to keep a partial pixel: a width of 10.2 gives 11.
    int w = int(std::ceil(obj.width())), h = int(std::ceil(obj.height()));
    auto out = std::make_shared<rt::BitmapData>(w, h, true, 0);
    auto& draw = rt::Runtime::get().drawToBitmap;
    if (draw) draw(obj, *out);
    return out;
}
