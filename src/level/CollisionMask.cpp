/*
 * Packs the picture's alpha into 64-bit words, every row starting on a new word, and lets single
 * pixels be switched afterwards.
 */
#include "level/CollisionMask.h"

// stride_ is computed from width_, so width_ must stay declared before it; a width of 65 gives (65
// + 63) / 64 = 2 words.
CollisionMask::CollisionMask(const rt::BitmapData& picture)
    : width_(picture.width()), height_(picture.height()), stride_((std::size_t(width_) + 63) / 64) {
    bits_.assign(stride_ * std::size_t(height_), 0);
    const std::uint32_t* px = picture.data();
    for (int y = 0; y < height_; ++y) {
        std::uint64_t* row = &bits_[std::size_t(y) * stride_];
        const std::uint32_t* src = px + std::size_t(y) * width_;
        for (int x = 0; x < width_; ++x)
            if (src[x] >> 24) row[unsigned(x) >> 6] |= std::uint64_t(1) << (unsigned(x) & 63);
    }
}

void CollisionMask::set(int px, int py, bool on) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    std::uint64_t& word = bits_[std::size_t(py) * stride_ + (unsigned(px) >> 6)];
    const std::uint64_t bit = std::uint64_t(1) << (unsigned(px) & 63);
    word = on ? (word | bit) : (word & ~bit);
}
