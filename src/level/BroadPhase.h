#pragma once
// A broad phase for the level's contact tests: boxes (one per slot of a list, a missing box for a
// slot that touches nothing) sorted into the cells of a uniform grid over the world, so that a query
// looks only at the boxes in the cells it spans. Queries answer in slot order, each slot once, and test the
// exact overlap, so using it instead of walking the list changes nothing but the cost.
// Rebuilding reuses the buffers: once they have grown, building and querying allocate nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Geometry.h"

class BroadPhase {
public:
    static constexpr double CELL_SIZE = 64;
    static constexpr std::size_t MAX_CELLS_ACROSS = 64;  // larger worlds get larger cells
    static constexpr std::size_t NONE = std::size_t(-1);

    void build(const std::vector<std::optional<rt::Rect>>& boxes);
    // The slots whose boxes were given; a list that grew since must be built again.
    std::size_t size() const { return boxes_.size(); }
    const std::optional<rt::Rect>& box(std::size_t slot) const { return boxes_[slot]; }

    // The first slot whose box overlaps `query`, or NONE.
    std::size_t firstTouching(const rt::Rect& query);
    // Every slot whose box overlaps `query`, in slot order. The answer lives until the next query.
    const std::vector<std::uint32_t>& touching(const rt::Rect& query);

private:
    // The cells a box spans: columns [x0, x1] and rows [y0, y1], clamped to the grid.
    struct Span {
        std::size_t x0, x1, y0, y1;
    };
    static bool placeable(const rt::Rect& r);
    static std::size_t cellOf(double v, double origin, double size, std::size_t count);
    Span span(const rt::Rect& r) const;
    void gather(const rt::Rect& query);

    std::vector<std::optional<rt::Rect>> boxes_;
    double left_ = 0, top_ = 0, cellW_ = CELL_SIZE, cellH_ = CELL_SIZE;
    std::size_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> starts_;  // cell c holds entries_[starts_[c] .. starts_[c + 1])
    std::vector<std::uint32_t> entries_;  // slots, ascending within a cell
    std::vector<std::uint32_t> anywhere_;  // boxes too large or strange to place: always looked at
    std::vector<std::uint32_t> found_;
    bool built_ = false;
};
