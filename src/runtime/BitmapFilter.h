#pragma once
// Filters a display object may carry; the renderer draws them once into a cached picture.
#include <cstdint>

namespace rt {

struct BitmapFilter {
    enum class Type { Glow, Blur, DropShadow };
    Type type = Type::Glow;
    std::uint32_t color = 0xFF0000;  // RGB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    double distance = 4;  // drop shadow only
    double angle = 45;  // degrees, drop shadow only
    bool hideObject = false;  // drop shadow only

    bool operator==(const BitmapFilter&) const = default;
};

}  // namespace rt
