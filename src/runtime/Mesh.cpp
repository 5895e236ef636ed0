/*
 * Finds the smallest box around a mesh's vertices, whether or not the indices use them; no
 * vertices give an empty box.
 */
#include "runtime/Mesh.h"

namespace rt {

Rect Mesh::contentBounds() const {
    if (vertices.empty()) return {};
    double l = vertices[0].x, t = vertices[0].y, r = l, b = t;
    for (auto& v : vertices) {
        l = std::min(l, v.x);
        t = std::min(t, v.y);
        r = std::max(r, v.x);
        b = std::max(b, v.y);
    }
    return {l, t, r - l, b - t};
}

}  // namespace rt
