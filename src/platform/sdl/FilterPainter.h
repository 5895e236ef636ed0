#pragma once
// Glow, blur and drop shadow applied to a captured picture on the CPU. The renderer calls this
// only when an object's drawn content or its filters change; the result is cached as a texture.
#include <cstdint>
#include <vector>

#include "runtime/BitmapFilter.h"

namespace plat {

class FilterPainter {
public:
    struct Pad {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Room the filters need around the object's own bounds.
    static Pad padding(const std::vector<rt::BitmapFilter>& filters);
    // pixels: premultiplied ARGB, w x h. Answers straight-alpha ARGB, ready to upload.
    static void apply(std::vector<std::uint32_t>& pixels, int w, int h, const std::vector<rt::BitmapFilter>& filters);
    // Box blur of one channel plane, `passes` times, box radii rx, ry.
    static void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes,
                        std::vector<float>& scratch);
};

}  // namespace plat
