#include "game/backgrounds/Floor3D.h"

#include <algorithm>
#include <cmath>

Floor3D::Floor3D(double mapWidth) : mapWidth_(mapWidth) {
    floor = std::make_shared<rt::Sprite>();
    mesh = std::make_shared<rt::Mesh>();
    addChild(floor);
    floor->addChild(mesh);
    const int w = int(std::ceil(mapWidth_ + 2 * adj));
    strip_ = std::make_shared<rt::BitmapData>(std::max(1, w), int(STRIP_HEIGHT), true, 0);
    strip_->name = "floor strip";
}

void Floor3D::tile(const rt::BitmapData& t, double fromX, double toX) {
    if (t.width() <= 0 || t.height() <= 0) return;
    const int x0 = int(std::round(fromX + adj)), x1 = int(std::round(toX + adj));
    for (int ty = 0; ty < strip_->height(); ty += t.height())
        for (int tx = x0; tx < x1; tx += t.width()) {
            const int cw = std::min(t.width(), x1 - tx);
            strip_->copyPixels(t, {0, 0, double(cw), double(t.height())}, tx, ty);
        }
    strip_->markChanged();
}

void Floor3D::makeStrip(double stripY) {
    stripY_ = stripY;
    // Built now, then only drawn: the renderer's texture is enough (4 MB for a level's width).
    strip_->discardAfterUpload = true;
    mesh->texture = strip_;
    mesh->y = 0;
    z = 1;
    distort();
    project(0, 0);
}

void Floor3D::distort() { rotationX -= TIP; }

void Floor3D::project(double originX, double originY, double winWidth, double winHeight) {
    // Window position of this floor's tipping line.
    const double ox = originX + x, oy = originY + y;
    const double cx = winWidth / 2, cy = winHeight / 2;
    const double focal = cx / std::tan(FIELD_OF_VIEW * M_PI / 360);
    const double cs = std::cos(rotationX), sn = std::sin(rotationX);
    auto depth = [&](double sy) { return sy * sn + z; };
    // The farthest row shrinks most toward the centre: it needs the widest stretch of strip.
    const double kMin = std::min(focal / (focal + depth(stripY_)), focal / (focal + depth(stripY_ + STRIP_HEIGHT)));
    const double pad = COLUMN_STEP;
    const double left = std::max(-adj, cx - (cx + pad) / kMin - ox);
    const double right = std::min(mapWidth_ + adj, cx + (winWidth + pad - cx) / kMin - ox);

    mesh->vertices.clear();
    mesh->indices.clear();
    if (right <= left) {
        mesh->changed();
        return;
    }
    // Columns on a fixed grid of the strip, so that the texture does not swim as the world scrolls.
    // Kept between frames: re-projecting every frame allocates nothing once the grid has its size.
    std::vector<double>& cols = cols_;
    cols.clear();
    cols.push_back(left);
    for (double c = std::floor((left + adj) / COLUMN_STEP + 1) * COLUMN_STEP - adj; c < right; c += COLUMN_STEP)
        cols.push_back(c);
    cols.push_back(right);
    const int rows = int(std::ceil(STRIP_HEIGHT / ROW_STEP));
    const auto nc = std::uint32_t(cols.size());
    for (int r = 0; r <= rows; ++r) {
        const double sv = std::min(STRIP_HEIGHT, r * ROW_STEP);
        const double sy = stripY_ + sv;
        const double k = focal / (focal + depth(sy));
        const double wy = oy + sy * cs;
        for (double sx : cols) {
            const double wx = ox + sx;
            const double px = cx + (wx - cx) * k, py = cy + (wy - cy) * k;
            mesh->vertices.push_back({px - ox, py - oy, sx + adj, sv, 1});
        }
    }
    for (int r = 0; r < rows; ++r)
        for (std::uint32_t c = 0; c + 1 < nc; ++c) {
            const std::uint32_t a = std::uint32_t(r) * nc + c, b = a + 1, d = a + nc, e = d + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, d, b, e, d});
        }
    mesh->changed();
}
