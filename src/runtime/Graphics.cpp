/*
 * Records drawing calls as a list of commands, each with its own copy of the fill and line style.
 * Whole shapes are added at once, while path points gather in path_ until flushPath() turns them
 * into a polygon; until then bounds() and contains() do not see them. The version number rises
 * whenever the list gains a command or is cleared, so a reader can tell that the content changed.
 */
#include "runtime/Graphics.h"

#include <cmath>

namespace rt {

// An unfinished path is thrown away here, not flushed into the list.
void Graphics::clear() {
    commands_.clear();
    path_.clear();
    filling_ = false;
    lineThickness_ = -1;
    ++version_;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    // The flush comes before the fill changes, so the finished path keeps the fill it was drawn
    // under.
    flushPath();
    filling_ = true;
    fillColor_ = rgb & 0xFFFFFF;
    fillAlpha_ = alpha;
}

void Graphics::endFill() {
    flushPath();
    filling_ = false;
}

// Does not flush: a path still being built takes the line style in force when it is flushed.
void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
    lineThickness_ = thickness;
    lineColor_ = rgb & 0xFFFFFF;
    lineAlpha_ = alpha;
}

GraphicsCommand Graphics::base(GraphicsCommand::Type t) const {
    GraphicsCommand c{};
    c.type = t;
    c.filled = filling_;
    c.fillColor = fillColor_;
    c.fillAlpha = fillAlpha_;
    c.lineThickness = lineThickness_;
    c.lineColor = lineColor_;
    c.lineAlpha = lineAlpha_;
    return c;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    auto c = base(GraphicsCommand::Type::Rect);
    c.box = {x, y, w, h};
    commands_.push_back(std::move(c));
    ++version_;
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipse) {
    auto c = base(GraphicsCommand::Type::RoundRect);
    c.box = {x, y, w, h};
    c.corner = ellipse;
    commands_.push_back(std::move(c));
    ++version_;
}

void Graphics::drawCircle(double cx, double cy, double r) {
    auto c = base(GraphicsCommand::Type::Circle);
    c.box = {cx, cy, r, r};
    commands_.push_back(std::move(c));
    ++version_;
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    auto c = base(GraphicsCommand::Type::Ellipse);
    c.box = {x, y, w, h};
    commands_.push_back(std::move(c));
    ++version_;
}

void Graphics::moveTo(double x, double y) {
    flushPath();
    path_.push_back({x, y});
}

void Graphics::lineTo(double x, double y) {
    // A flush empties the path, so a lineTo() without a new moveTo() starts from the origin, not
    // from the last point drawn.
    if (path_.empty()) path_.push_back({0, 0});
    path_.push_back({x, y});
}

void Graphics::flushPath() {
    // A lone moveTo() leaves no command, and every polygon has at least two points, which lets
    // bounds() read points[0] unchecked.
    if (path_.size() >= 2) {
        auto c = base(GraphicsCommand::Type::Polygon);
        c.points = path_;
        commands_.push_back(std::move(c));
        ++version_;
    }
    path_.clear();
}

Rect Graphics::bounds() const {
    Rect r;
    for (auto& c : commands_) {
        Rect b;
        switch (c.type) {
            case GraphicsCommand::Type::Circle:
                b = {c.box.x - c.box.width, c.box.y - c.box.width, 2 * c.box.width, 2 * c.box.width};
                break;
            case GraphicsCommand::Type::Polygon: {
                double l = c.points[0].x, t = c.points[0].y, rr = l, bb = t;
                for (auto& p : c.points) {
                    l = std::min(l, p.x);
                    t = std::min(t, p.y);
                    rr = std::max(rr, p.x);
                    bb = std::max(bb, p.y);
                }
                b = {l, t, rr - l, bb - t};
                break;
            }
            default:
                b = c.box;
        }
        if (c.lineThickness >= 0) {
            // Half the line lies outside the shape: thickness 4 adds 2 on each side, and thickness
            // 0 still adds 0.5. This also gives a flat line some height, without which united()
            // would ignore it as empty.
            double h = std::max(0.5, c.lineThickness / 2);
            b = {b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
        }
        r = r.united(b);
    }
    return r;
}

// Tests the shapes' areas whether filled or not, and leaves the outline's width out.
bool Graphics::contains(double x, double y) const {
    for (auto& c : commands_) {
        switch (c.type) {
            case GraphicsCommand::Type::Circle: {
                double dx = x - c.box.x, dy = y - c.box.y;
                if (dx * dx + dy * dy <= c.box.width * c.box.width) return true;
                break;
            }
            case GraphicsCommand::Type::Ellipse: {
                double rx = c.box.width / 2, ry = c.box.height / 2;
                if (rx <= 0 || ry <= 0) break;
                double dx = (x - c.box.x - rx) / rx, dy = (y - c.box.y - ry) / ry;
                if (dx * dx + dy * dy <= 1) return true;
                break;
            }
            case GraphicsCommand::Type::Polygon: {
                bool in = false;
                auto& p = c.points;
                for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
                    // Even-odd rule: each edge crossed to the right of the point flips the result.
                    // The first test skips level edges, so the division below never has a zero
                    // divisor.
                    if (((p[i].y > y) != (p[j].y > y)) &&
                        (x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x))
                        in = !in;
                }
                if (in) return true;
                break;
            }
            // Rounded rectangles are tested as their full box, corners included.
            default:
                if (c.box.contains(x, y)) return true;
        }
    }
    return false;
}

}  // namespace rt
