/*
 * Builds glow and drop-shadow filter values from a map of named numbers. Both factories read their
 * settings through opt() and return a plain value, keeping no state between calls.
 */
#include "kit/Filter.h"

namespace {
double opt(const Filter::Options& o, const char* key, double dflt) {
    auto it = o.find(key);
    return it == o.end() ? dflt : it->second;
}
constexpr int HIGH_QUALITY = 3;
}  // namespace

rt::BitmapFilter Filter::glowFilter(const Options& o) {
    rt::BitmapFilter f;
    f.type = rt::BitmapFilter::Type::Glow;
    // Colours travel as doubles like the other options; a double holds 0xFFFFFF exactly, so the
    // cast loses nothing.
    f.color = static_cast<std::uint32_t>(opt(o, "color", 0xFFFFFF));
    f.alpha = opt(o, "alpha", 0.8);
    f.blurX = opt(o, "blurX", 5);
    f.blurY = opt(o, "blurY", 5);
    f.strength = opt(o, "strength", 2);
    // Flags are numbers too: 0 is off and anything else, such as 0.5 or -1, is on.
    f.inner = opt(o, "inner", 0) != 0;
    f.knockout = opt(o, "knockout", 0) != 0;
    // The cast drops a fraction: 2.9 becomes 2.
    f.quality = static_cast<int>(opt(o, "quality", HIGH_QUALITY));
    return f;
}

rt::BitmapFilter Filter::dropShadow(const Options& o) {
    rt::BitmapFilter f;
    f.type = rt::BitmapFilter::Type::DropShadow;
    f.color = static_cast<std::uint32_t>(opt(o, "color", 0x000000));
    f.angle = opt(o, "angle", 45);
    f.alpha = opt(o, "alpha", 0.8);
    f.blurX = opt(o, "blurX", 8);
    f.blurY = opt(o, "blurY", 8);
    f.distance = opt(o, "distance", 15);
    f.strength = opt(o, "strength", 0.65);
    f.inner = opt(o, "inner", 0) != 0;
    f.knockout = opt(o, "knockout", 0) != 0;
    f.quality = static_cast<int>(opt(o, "quality", HIGH_QUALITY));
    return f;
}
