#pragma once
// A textured triangle mesh: the perspective-tipped floors are drawn as strips of these, with enough
// rows that the texture does not swim. Vertices are in the object's space, u/v in picture pixels.
#include <cstdint>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/DisplayObject.h"

namespace rt {

struct MeshVertex {
    double x, y;
    double u, v;
    double alpha = 1;
};

class Mesh : public DisplayObject {
public:
    Kind kind() const override { return Kind::Mesh; }
    BitmapDataPtr texture;
    bool repeat = false;  // u/v beyond the picture wrap around
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles; empty: consecutive triples of vertices
    void changed() { touchContent(); }

    Rect contentBounds() const override;
};

}  // namespace rt
