#pragma once
// Shows a picture, or one rectangular region of it (sheet frames share one picture this way).
#include <optional>

#include "runtime/BitmapData.h"
#include "runtime/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
public:
    Bitmap() = default;
    explicit Bitmap(BitmapDataPtr data, std::optional<Rect> region = std::nullopt)
        : bitmapData_(std::move(data)), region_(region) {}
    Kind kind() const override { return Kind::Bitmap; }

    const BitmapDataPtr& bitmapData() const { return bitmapData_; }
    void setBitmapData(BitmapDataPtr d) {
        bitmapData_ = std::move(d);
        region_.reset();
        touchContent();
    }
    const std::optional<Rect>& region() const { return region_; }
    void setRegion(std::optional<Rect> r) {
        region_ = r;
        touchContent();
    }
    bool smoothing = false;

    Rect contentBounds() const override;
    // True where the shown picture has a pixel that is not fully transparent.
    bool containsLocalPoint(double lx, double ly) const override;

private:
    BitmapDataPtr bitmapData_;
    std::optional<Rect> region_;
};

}  // namespace rt
