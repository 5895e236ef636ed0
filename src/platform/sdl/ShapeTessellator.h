#pragma once
// Turns vector drawing commands into coloured triangles in the shape's own space: fills (concave
// polygons by ear clipping), then outlines as quads along each edge. The renderer caches the
// result per object and graphics version.
#include <cstdint>
#include <vector>

#include "runtime/Graphics.h"

namespace plat {

struct ShapeVertex {
    float x, y;
    std::uint8_t r, g, b, a;
};

class ShapeTessellator {
public:
    // Appends triangles (three vertices each).
    static void tessellate(const rt::Graphics& g, std::vector<ShapeVertex>& out);
    // Triangle indices of a simple polygon (either winding). False if it is degenerate or
    // self-intersecting beyond repair (then the caller fans it).
    static bool earClip(const std::vector<rt::Point>& poly, std::vector<int>& tris);
};

}  // namespace plat
