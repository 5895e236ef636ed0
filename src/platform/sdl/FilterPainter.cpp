/*
 * Applies a list of filters to a picture by splitting it into four float planes, changing them
 * filter by filter, and packing them again. Each filter works on what the one before it left, so
 * their order matters. padding() and apply() share the same radius, pass count and offset helpers,
 * which keeps the room reserved in step with what is drawn. apply() does not enlarge the picture,
 * so the caller must have added the padding already.
 */
#include "platform/sdl/FilterPainter.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Half the blur size, rounded: 4 gives radius 2 and a window of 5 pixels, 5 gives radius 3 and a
// window of 7. Negative sizes give 0, which means no blur.
int radius(double blur) { return std::max(0, int(std::lround(blur / 2))); }
int passes(const rt::BitmapFilter& f) { return std::clamp(f.quality, 1, 3); }

void offsetOf(const rt::BitmapFilter& f, double& dx, double& dy) {
    dx = dy = 0;
    if (f.type != rt::BitmapFilter::Type::DropShadow) return;
    double a = f.angle * M_PI / 180.0;
    dx = f.distance * std::cos(a);
    dy = f.distance * std::sin(a);
}

void blurLine(float* data, int n, int stride, int r, float* tmp) {
    // Running sum over a window of 2r+1; samples outside the line count as empty.
    const float inv = 1.0f / float(2 * r + 1);
    float sum = 0;
    // Takes in the first r samples only; the loop adds sample r itself when it reaches pixel 0.
    for (int i = 0; i < std::min(r, n); ++i) sum += data[i * stride];
    for (int i = 0; i < n; ++i) {
        int add = i + r, sub = i - r - 1;
        if (add < n) sum += data[add * stride];
        if (sub >= 0) sum -= data[sub * stride];
        tmp[i] = sum * inv;
    }
    for (int i = 0; i < n; ++i) data[i * stride] = tmp[i];
}

}  // namespace

FilterPainter::Pad FilterPainter::padding(const std::vector<rt::BitmapFilter>& filters) {
    Pad p;
    for (auto& f : filters) {
        if (f.inner && f.type != rt::BitmapFilter::Type::Blur) continue;  // inner effects stay inside
        // Each pass spreads the picture by one radius, and one more pixel is kept as a margin. A
        // shadow with blur 4, one pass, distance 4 and angle 45 needs 3 pixels on the left and 3 +
        // 3 = 6 on the right, as its shift of 2.83 is rounded up.
        int rx = radius(f.blurX) * passes(f) + 1, ry = radius(f.blurY) * passes(f) + 1;
        double dx, dy;
        offsetOf(f, dx, dy);
        p.left += rx + int(std::ceil(std::max(0.0, -dx)));
        p.right += rx + int(std::ceil(std::max(0.0, dx)));
        p.top += ry + int(std::ceil(std::max(0.0, -dy)));
        p.bottom += ry + int(std::ceil(std::max(0.0, dy)));
    }
    return p;
}

void FilterPainter::boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int n,
                            std::vector<float>& scratch) {
    // Rows and columns share this buffer, so it has to fit the longer side.
    scratch.resize(size_t(std::max(w, h)));
    for (int pass = 0; pass < n; ++pass) {
        if (rx > 0)
            for (int y = 0; y < h; ++y) blurLine(&plane[size_t(y) * w], w, 1, rx, scratch.data());
        if (ry > 0)
            for (int x = 0; x < w; ++x) blurLine(&plane[size_t(x)], h, w, ry, scratch.data());
    }
}

void FilterPainter::apply(std::vector<std::uint32_t>& pixels, int w, int h,
                          const std::vector<rt::BitmapFilter>& filters) {
    const size_t n = size_t(w) * h;
    // Premultiplied planes, 0..1.
    std::vector<float> A(n), R(n), G(n), B(n), scratch, mask;
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t p = pixels[i];
        A[i] = float(p >> 24) / 255.f;
        R[i] = float((p >> 16) & 0xFF) / 255.f;
        G[i] = float((p >> 8) & 0xFF) / 255.f;
        B[i] = float(p & 0xFF) / 255.f;
    }
    for (auto& f : filters) {
        const int rx = radius(f.blurX), ry = radius(f.blurY), np = passes(f);
        if (f.type == rt::BitmapFilter::Type::Blur) {
            for (auto* pl : {&A, &R, &G, &B}) boxBlur(*pl, w, h, rx, ry, np, scratch);
            continue;
        }
        // Glow and shadow: a blurred (and for shadows shifted) copy of the coverage.
        double dx, dy;
        offsetOf(f, dx, dy);
        // The shadow moves by whole pixels; padding() rounds the same shift up, so it covers this
        // one.
        const int ox = int(std::lround(dx)), oy = int(std::lround(dy));
        mask.assign(n, f.inner ? 1.f : 0.f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = x - ox, sy = y - oy;
                float a = (sx >= 0 && sy >= 0 && sx < w && sy < h) ? A[size_t(sy) * w + sx] : 0.f;
                // An inner effect starts from the inverse of the coverage, so it creeps in from
                // the edges. Positions outside the picture count as empty.
                mask[size_t(y) * w + x] = f.inner ? 1.f - a : a;
            }
        boxBlur(mask, w, h, rx, ry, np, scratch);
        const float cr = float((f.color >> 16) & 0xFF) / 255.f, cg = float((f.color >> 8) & 0xFF) / 255.f,
                    cb = float(f.color & 0xFF) / 255.f;
        const float strength = float(f.strength), fa = float(std::clamp(f.alpha, 0.0, 1.0));
        const bool hide = f.type == rt::BitmapFilter::Type::DropShadow && f.hideObject;
        for (size_t i = 0; i < n; ++i) {
            // Strength is capped before alpha is applied: a mask of 0.8 with strength 2 and alpha
            // 0.5 gives 0.5, not 0.8.
            float g = std::min(1.f, mask[i] * strength) * fa;
            float ia = A[i];
            if (f.inner) {
                // Inside the object's coverage only, laid over it.
                float gi = g * ia;
                if (f.knockout || hide) {
                    A[i] = gi;
                    R[i] = cr * gi;
                    G[i] = cg * gi;
                    B[i] = cb * gi;
                } else {
                    // Alpha stays as it is, since the effect only recolours what the object
                    // already covers.
                    R[i] = R[i] * (1 - g) + cr * gi;
                    G[i] = G[i] * (1 - g) + cg * gi;
                    B[i] = B[i] * (1 - g) + cb * gi;
                }
            } else if (hide) {
                // The shadow alone, also where the object stood. This case is tested before
                // knockout, which then has no further effect.
                A[i] = g;
                R[i] = cr * g;
                G[i] = cg * g;
                B[i] = cb * g;
            } else if (f.knockout) {
                // Keeps the glow only where the object is not, and drops the object itself.
                float k = g * (1 - ia);
                A[i] = k;
                R[i] = cr * k;
                G[i] = cg * k;
                B[i] = cb * k;
            } else {
                // The object over its glow.
                float under = g * (1 - ia);
                A[i] = ia + under;
                R[i] += cr * under;
                G[i] += cg * under;
                B[i] += cb * under;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        float a = std::clamp(A[i], 0.f, 1.f);
        std::uint32_t out = 0;
        if (a > 0) {
            // Dividing by alpha turns premultiplied colour into straight colour: red 0.25 at alpha
            // 0.5 becomes 0.5, stored as 128. The clamp catches rounding that would push a channel
            // past 1.
            auto ch = [&](float c) { return std::uint32_t(std::lround(std::clamp(c / a, 0.f, 1.f) * 255.f)); };
            out = (std::uint32_t(std::lround(a * 255.f)) << 24) | (ch(R[i]) << 16) | (ch(G[i]) << 8) | ch(B[i]);
        }
        pixels[i] = out;
    }
}

}  // namespace plat
