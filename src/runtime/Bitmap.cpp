/*
 * Measures the shown picture or region and tests its pixels for hits; without a picture the bounds
 * are empty and no point hits.
 */
#include "runtime/Bitmap.h"

#include <cmath>

namespace rt {

Rect Bitmap::contentBounds() const {
    if (!bitmapData_) return {};
    if (region_) return {0, 0, region_->width, region_->height};
    return {0, 0, double(bitmapData_->width()), double(bitmapData_->height())};
}

bool Bitmap::containsLocalPoint(double lx, double ly) const {
    if (!bitmapData_ || !contentBounds().contains(lx, ly)) return false;
    int px = int(std::floor(lx)), py = int(std::floor(ly));
    // Local points count from the region's corner: with a region at x 32, local column 5 reads
    // sheet column 37.
    if (region_) {
        px += int(region_->x);
        py += int(region_->y);
    }
    return bitmapData_->alphaAt(px, py) > 0;
}

}  // namespace rt
