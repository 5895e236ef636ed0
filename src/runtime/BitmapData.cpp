/*
 * Creates and edits a row-major ARGB buffer. Writes are clipped to the picture, forced to full
 * alpha when the picture is opaque, and followed by a version step so that cached copies can be
 * seen to be stale. Once the pixels are given up, drawing calls return early, because the buffer
 * behind the unchanged width and height is then empty.
 */
#include "runtime/BitmapData.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
std::uint64_t g_nextUid = 1;

std::uint32_t blendOver(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    std::uint32_t da = dst >> 24;
    double a = sa / 255.0, b = da / 255.0 * (1 - a);
    // Dividing by outA below keeps the colour in straight alpha: over a fully transparent pixel b
    // is 0, so a source of alpha 128 keeps its colour undarkened. outA is above 0 because a source
    // alpha of 0 has already returned.
    double outA = a + b;
    auto ch = [&](int shift) {
        double s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return std::uint32_t(std::lround((s * a + d * b) / outA)) & 0xFF;
    };
    return (std::uint32_t(std::lround(outA * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent),
      pixels_(std::size_t(width_) * height_, transparent ? fillArgb : (fillArgb | 0xFF000000u)), uid_(g_nextUid++) {}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || discarded_) return;
    pixels_[std::size_t(y) * width_ + x] = transparent_ ? argb : (argb | 0xFF000000u);
    ++version_;
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    Rect c = r.intersection(rect());
    if (c.isEmpty() || discarded_) return;
    // The edges round outwards, so a partly covered pixel is filled whole: x 1.5 with width 2
    // fills columns 1 to 3.
    int x0 = int(c.x), y0 = int(c.y), x1 = int(std::ceil(c.right())), y1 = int(std::ceil(c.bottom()));
    if (!transparent_) argb |= 0xFF000000u;
    for (int yy = y0; yy < y1; ++yy)
        std::fill(&pixels_[std::size_t(yy) * width_ + x0], &pixels_[std::size_t(yy) * width_ + x1], argb);
    ++version_;
}

void BitmapData::copyPixels(const BitmapData& src, const Rect& srcRect, int dx, int dy, bool mergeAlpha) {
    if (discarded_) return;
    int sx0 = int(std::floor(srcRect.x)), sy0 = int(std::floor(srcRect.y));
    int w = int(std::round(srcRect.width)), h = int(std::round(srcRect.height));
    for (int j = 0; j < h; ++j) {
        int sy = sy0 + j, ty = dy + j;
        if (ty < 0 || ty >= height_) continue;
        for (int i = 0; i < w; ++i) {
            int sx = sx0 + i, tx = dx + i;
            if (tx < 0 || tx >= width_) continue;
            std::uint32_t s = src.getPixel32(sx, sy);  // outside the source reads transparent
            std::uint32_t& d = pixels_[std::size_t(ty) * width_ + tx];
            // Without mergeAlpha, a part of srcRect outside the source overwrites the target with
            // 0, which the next step turns black on an opaque picture; with mergeAlpha the target
            // keeps its pixel there.
            d = mergeAlpha ? blendOver(d, s) : s;
            if (!transparent_) d |= 0xFF000000u;
        }
    }
    ++version_;
}

// The copy has its own uid and starts again at version 1; discardAfterUpload is not carried over.
std::unique_ptr<BitmapData> BitmapData::clone() const {
    auto c = std::make_unique<BitmapData>(width_, height_, transparent_);
    c->pixels_ = pixels_;
    c->name = name;
    return c;
}

}  // namespace rt
