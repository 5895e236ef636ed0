#pragma once
// A list of vector drawing commands (filled/outlined rectangles, rounded rectangles, circles,
// ellipses and polygons) that a Shape or Sprite draws under its children.
#include <cstdint>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

struct GraphicsCommand {
    enum class Type { Rect, RoundRect, Circle, Ellipse, Polygon };
    Type type;
    Rect box;  // rect/ellipse box; circle: centre (x, y), radius in width
    double corner = 0;  // round rect corner diameter
    std::vector<Point> points;  // polygon
    bool filled = false;
    std::uint32_t fillColor = 0;
    double fillAlpha = 1;
    double lineThickness = -1;  // < 0: no outline
    std::uint32_t lineColor = 0;
    double lineAlpha = 1;
};

class Graphics {
public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1);
    void endFill();
    void lineStyle(double thickness = -1, std::uint32_t rgb = 0, double alpha = 1);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipse);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);
    // Path drawing closes into a polygon on endFill / the next move.
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    Rect bounds() const;
    bool contains(double x, double y) const;
    std::uint64_t version() const { return version_; }

private:
    GraphicsCommand base(GraphicsCommand::Type t) const;
    void flushPath();

    std::vector<GraphicsCommand> commands_;
    bool filling_ = false;
    std::uint32_t fillColor_ = 0;
    double fillAlpha_ = 1;
    double lineThickness_ = -1;
    std::uint32_t lineColor_ = 0;
    double lineAlpha_ = 1;
    std::vector<Point> path_;
    std::uint64_t version_ = 1;
};

}  // namespace rt
