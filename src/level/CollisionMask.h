#pragma once
// The drawn pixels of a collision picture, packed one bit per pixel at load so that the terrain
// passes' many point tests stay cheap. A pixel counts as solid when it is not fully transparent.
#include <cstdint>
#include <vector>

#include "runtime/BitmapData.h"

class CollisionMask {
public:
    CollisionMask() = default;
    explicit CollisionMask(const rt::BitmapData& picture);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Whole-pixel test; outside the picture is free.
    bool solid(int px, int py) const {
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return false;
        const std::uint64_t word = bits_[std::size_t(py) * stride_ + (unsigned(px) >> 6)];
        return (word >> (unsigned(px) & 63)) & 1;
    }
    // World point: the pixel that covers it.
    bool solidAt(double x, double y) const {
        // The negated form also sends NaN to "free".
        if (!(x >= 0 && y >= 0 && x < width_ && y < height_)) return false;
        return solid(int(x), int(y));
    }
    void set(int px, int py, bool on);

private:
    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0;  // 64-bit words per row
    std::vector<std::uint64_t> bits_;
};
