/*
 * Provides the rectangle tests and coordinate mapping for display objects. A matrix is built from
 * position, scales and rotation, chained to others with then(), and applied to points or whole
 * boxes; invert() gives the way back. Rectangles with zero or negative size count as no area in
 * the overlap and union methods.
 */
#pragma once
// Plain geometry used by the display tree: points, rectangles and 2D affine matrices.
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges are inside, the right and bottom ones are not: with x 0 and width 10,
    // a point at 10 belongs to the neighbour.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    Rect intersection(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Union that treats an empty rectangle as "nothing" rather than a point at the origin.
    Rect united(const Rect& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// Row-vector affine matrix as the display tree uses it: (x', y') = (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves: with scaleX 2 and 90 degrees, (1, 0) becomes (2, 0)
    // and then about (0, 2).
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        Matrix m;
        if (rotationDeg == 0) {
            m.a = scaleX;
            m.d = scaleY;
        } else {
            double r = rotationDeg * M_PI / 180.0;
            double cs = std::cos(r), sn = std::sin(r);
            m.a = cs * scaleX;
            m.b = sn * scaleX;
            m.c = -sn * scaleY;
            m.d = cs * scaleY;
        }
        m.tx = x;
        m.ty = y;
        return m;
    }
    // Applies `this` first, then `outer`.
    Matrix then(const Matrix& o) const {
        // Order matters: doubling and then moving by 10 takes x = 3 to 16, the reverse takes it to
        // 26.
        Matrix m;
        m.a = a * o.a + b * o.c;
        m.b = a * o.b + b * o.d;
        m.c = c * o.a + d * o.c;
        m.d = c * o.b + d * o.d;
        m.tx = tx * o.a + ty * o.c + o.tx;
        m.ty = tx * o.b + ty * o.d + o.ty;
        return m;
    }
    Point apply(double px, double py) const { return {a * px + c * py + tx, b * px + d * py + ty}; }
    // A zero determinant, as a scale of 0 gives, returns false and leaves `out` untouched. `out`
    // must not be this same matrix, because `a` is read again after `out.a` is written.
    bool invert(Matrix& out) const {
        double det = a * d - b * c;
        if (det == 0) return false;
        out.a = d / det;
        out.b = -b / det;
        out.c = -c / det;
        out.d = a / det;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // Gives the upright box around the four mapped corners, so a turned rectangle gets a box that
    // can be larger than itself. A 4 by 2 box at the origin turned by 90 degrees becomes about
    // {-2, 0, 2, 4}.
    Rect applyRect(const Rect& r) const {
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace rt
