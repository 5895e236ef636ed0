/*
 * Blends straight-alpha pixels and undoes premultiplication; Renderer::drawToBitmap runs
 * unpremultiply on captured pixels, then over onto the bitmap.
 */
#pragma once
// Small pixel helpers shared by the text and capture paths (32-bit ARGB).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat::px {

// Straight-alpha src over straight-alpha dst.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t sa = src >> 24;
    // Past both early returns neither alpha is 0, so dividing by oa is defined.
    if (sa == 255 || (dst >> 24) == 0) return src;
    if (sa == 0) return dst;
    float a = float(sa) / 255.f, b = float(dst >> 24) / 255.f * (1 - a), oa = a + b;
    auto ch = [&](int s) {
        float v = (float((src >> s) & 0xFF) * a + float((dst >> s) & 0xFF) * b) / oa;
        return std::uint32_t(std::lround(v)) & 0xFF;
    };
    return (std::uint32_t(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

inline std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap keeps a
    // channel larger than its alpha from spilling into the next one.
    auto ch = [&](int s) { return std::min<std::uint32_t>(255, (((p >> s) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace plat::px
