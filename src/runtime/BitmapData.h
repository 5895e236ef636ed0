#pragma once
// A picture held in memory as 32-bit ARGB pixels (straight alpha). Pixel tests, collision maps and
// region copies read it directly; the renderer uploads it to a texture and re-uploads when
// `version()` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0x00000000);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect rect() const { return {0, 0, double(width_), double(height_)}; }
    bool transparent() const { return transparent_; }

    // Out-of-range reads answer 0 (fully transparent), writes are ignored.
    std::uint32_t getPixel32(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || discarded_) return 0;
        return pixels_[std::size_t(y) * width_ + x];
    }
    std::uint8_t alphaAt(int x, int y) const { return std::uint8_t(getPixel32(x, y) >> 24); }
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& r, std::uint32_t argb);
    // Copies a region of src to (dx, dy); with mergeAlpha the source is blended over what is there.
    void copyPixels(const BitmapData& src, const Rect& srcRect, int dx, int dy, bool mergeAlpha = false);
    std::unique_ptr<BitmapData> clone() const;

    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    // Call after writing through data().
    void markChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t uid() const { return uid_; }

    std::string name;  // asset name, for messages

    // A picture that is only ever drawn (a level's artwork and backdrops) may give its pixels up
    // once the renderer holds them as a texture; reads answer transparent after that.
    bool discardAfterUpload = false;
    void discardPixels() {
        std::vector<std::uint32_t>().swap(pixels_);
        discarded_ = true;
    }
    bool pixelsDiscarded() const { return discarded_; }

private:
    int width_, height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t uid_;
    bool discarded_ = false;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
