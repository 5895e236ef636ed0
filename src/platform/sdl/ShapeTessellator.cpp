/*
 * Turns a list of drawing commands into triangles with a colour in each vertex. tessellate reduces
 * a command to a list of outline points; fill then splits the inside into triangles and stroke
 * lays a quad along each edge. Convex outlines are cut as a fan from the first point, polygons by
 * earClip with the fan as fallback. Output is appended in command order, fill before outline, so
 * drawing it in sequence puts later shapes on top.
 */
#include "platform/sdl/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The narrowing casts keep the low byte: 0xFF8000 becomes 255, 128, 0. Alpha 0.5 becomes 128.
ShapeVertex vert(const rt::Point& p, std::uint32_t rgb, double alpha) {
    auto a = std::uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return {float(p.x), float(p.y), std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), a};
}

int segmentsFor(double rx, double ry) {
    // The larger radius decides: 10 gives 8 + 8 = 16 segments, tiny ones get 12, and a radius of
    // 150 reaches the cap of 128.
    double r = std::max(std::abs(rx), std::abs(ry));
    return std::clamp(int(std::ceil(r * 0.8)) + 8, 12, 128);
}

void ellipsePoints(double cx, double cy, double rx, double ry, std::vector<rt::Point>& pts) {
    int n = segmentsFor(rx, ry);
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

void roundRectPoints(const rt::Rect& b, double corner, std::vector<rt::Point>& pts) {
    // corner is a diameter, and the radius is capped so that neighbouring arcs cannot overlap:
    // corner 20 on a 100 x 12 box gives min(10, 50, 6) = 6.
    double r = std::min({corner / 2, b.width / 2, b.height / 2});
    if (r <= 0) {
        pts = {{b.x, b.y}, {b.right(), b.y}, {b.right(), b.bottom()}, {b.x, b.bottom()}};
        return;
    }
    // Radius 10 gives 16 / 4 = 4 steps, so 5 points per corner.
    int n = std::max(3, segmentsFor(r, r) / 4);
    struct C {
        double cx, cy, start;
    } cs[4] = {{b.right() - r, b.y + r, -M_PI / 2},
               {b.right() - r, b.bottom() - r, 0},
               {b.x + r, b.bottom() - r, M_PI / 2},
               {b.x + r, b.y + r, M_PI}};
    // With y pointing down, the corners run top right, bottom right, bottom left, top left. Both
    // ends of an arc are included; the straight sides lie between one arc's end and the next one's
    // start.
    for (auto& c : cs)
        for (int i = 0; i <= n; ++i) {
            double t = c.start + (M_PI / 2) * i / n;
            pts.push_back({c.cx + r * std::cos(t), c.cy + r * std::sin(t)});
        }
}

// Twice the signed area of the triangle o, a, b: the sign tells which way it turns, and 0 means
// the points are in line.
double cross(const rt::Point& o, const rt::Point& a, const rt::Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Works for either winding, since p is outside only when the signs differ. A point on an edge
// counts as inside.
bool inTriangle(const rt::Point& p, const rt::Point& a, const rt::Point& b, const rt::Point& c) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

void fill(const std::vector<rt::Point>& pts, bool convex, std::uint32_t rgb, double alpha,
          std::vector<ShapeVertex>& out) {
    if (pts.size() < 3) return;
    std::vector<int> tris;
    if (convex || !ShapeTessellator::earClip(pts, tris)) {
        // A failed earClip may have left some triangles behind. The fan over four points is (0, 1,
        // 2), (0, 2, 3).
        tris.clear();
        for (int i = 1; i + 1 < int(pts.size()); ++i) tris.insert(tris.end(), {0, i, i + 1});
    }
    for (int i : tris) out.push_back(vert(pts[size_t(i)], rgb, alpha));
}

void stroke(const std::vector<rt::Point>& pts, bool closed, double thickness, std::uint32_t rgb, double alpha,
            std::vector<ShapeVertex>& out) {
    // Hairlines (0) still show one unit wide.
    double h = std::max(1.0, thickness) / 2;
    // Needs at least two points, which tessellate checks; with none, n - 1 would wrap round.
    size_t n = pts.size(), edges = closed ? n : n - 1;
    for (size_t i = 0; i < edges; ++i) {
        rt::Point a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A doubled point has no direction, and the next line would divide by zero.
        if (len == 0) continue;
        // Thickness 4 from (0, 0) to (10, 0) gives h = 2 and a quad from x -2 to 12 and y -2 to 2.
        double ux = dx / len * h, uy = dy / len * h;  // along the edge
        double nx = -uy, ny = ux;  // across it
        // Square ends reach over the corners so joins have no notches.
        rt::Point p0{a.x - ux + nx, a.y - uy + ny}, p1{b.x + ux + nx, b.y + uy + ny}, p2{b.x + ux - nx, b.y + uy - ny},
            p3{a.x - ux - nx, a.y - uy - ny};
        for (auto& p : {p0, p1, p2, p0, p2, p3}) out.push_back(vert(p, rgb, alpha));
    }
}

}  // namespace

bool ShapeTessellator::earClip(const std::vector<rt::Point>& poly, std::vector<int>& tris) {
    int n = int(poly.size());
    if (n < 3) return false;
    // The shoelace sum is twice the signed area; its sign lets the corner test below work for
    // either winding.
    double area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++)
        area += poly[size_t(j)].x * poly[size_t(i)].y - poly[size_t(i)].x * poly[size_t(j)].y;
    if (area == 0) return false;
    const double sign = area > 0 ? 1 : -1;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[size_t(i)] = i;
    int guard = 0;
    // Each round cuts off one ear, a convex corner whose triangle holds no other remaining vertex,
    // and drops its tip. n points give n - 2 triangles: a square takes one cut plus the closing
    // triangle.
    while (idx.size() > 3) {
        bool cut = false;
        int m = int(idx.size());
        for (int k = 0; k < m; ++k) {
            int ia = idx[size_t((k + m - 1) % m)], ib = idx[size_t(k)], ic = idx[size_t((k + 1) % m)];
            const rt::Point &a = poly[size_t(ia)], &b = poly[size_t(ib)], &c = poly[size_t(ic)];
            // Points in line with their neighbours are skipped as well, as their triangle has no
            // area.
            if (cross(a, b, c) * sign <= 0) continue;  // reflex corner
            bool empty = true;
            for (int q : idx) {
                if (q == ia || q == ib || q == ic) continue;
                if (inTriangle(poly[size_t(q)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.insert(tris.end(), {ia, ib, ic});
            idx.erase(idx.begin() + k);
            cut = true;
            break;
        }
        // A round without an ear ends the attempt, with the ears found so far still in tris.
        if (!cut || ++guard > 4 * n) return false;
    }
    tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    return true;
}

void ShapeTessellator::tessellate(const rt::Graphics& g, std::vector<ShapeVertex>& out) {
    std::vector<rt::Point> pts;
    for (auto& c : g.commands()) {
        pts.clear();
        bool convex = true, closed = true;
        switch (c.type) {
            case rt::GraphicsCommand::Type::Rect:
                pts = {{c.box.x, c.box.y},
                       {c.box.right(), c.box.y},
                       {c.box.right(), c.box.bottom()},
                       {c.box.x, c.box.bottom()}};
                break;
            case rt::GraphicsCommand::Type::RoundRect:
                roundRectPoints(c.box, c.corner, pts);
                break;
            case rt::GraphicsCommand::Type::Circle:
                // A circle's box holds its centre in x and y and its radius in width, while an
                // ellipse's box is its bounds.
                ellipsePoints(c.box.x, c.box.y, c.box.width, c.box.width, pts);
                break;
            case rt::GraphicsCommand::Type::Ellipse:
                ellipsePoints(c.box.x + c.box.width / 2, c.box.y + c.box.height / 2, c.box.width / 2, c.box.height / 2,
                              pts);
                break;
            case rt::GraphicsCommand::Type::Polygon:
                // Points A, B, C, A become A, B, C with closed still true, which spares ear
                // clipping a doubled vertex.
                pts = c.points;
                convex = false;
                // A filled path closes (its outline too); an unfilled one only if it returns to its start.
                if (pts.size() > 2 && pts.front().x == pts.back().x && pts.front().y == pts.back().y)
                    pts.pop_back();
                else
                    closed = c.filled;
                break;
        }
        if (c.filled) fill(pts, convex, c.fillColor, c.fillAlpha, out);
        // A negative thickness means no outline.
        if (c.lineThickness >= 0 && pts.size() >= 2)
            stroke(pts, closed, c.lineThickness, c.lineColor, c.lineAlpha, out);
    }
}

}  // namespace plat
