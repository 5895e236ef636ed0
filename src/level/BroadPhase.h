#pragma once
// A broad phase for the level's contact tests: boxes (one per slot of a list, a missing box for a
// slot that touches nothing) sorted into columns of the world by x, so that a query looks only at
// the boxes in the columns it spans. Queries answer in slot order, each slot once, and test the
// exact overlap, so using it instead of walking the list changes nothing but the cost.
// Rebuilding reuses the buffers: once they have grown, building and querying allocate nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Geometry.h"

class BroadPhase {
public:
    static constexpr double COLUMN_WIDTH = 64;
    static constexpr std::size_t MAX_COLUMNS = 1024;  // wider worlds get wider columns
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
    bool placeable(const rt::Rect& r) const;
    std::size_t column(double x) const;
    void gather(const rt::Rect& query);

    std::vector<std::optional<rt::Rect>> boxes_;
    double left_ = 0, columnWidth_ = COLUMN_WIDTH;
    std::size_t columns_ = 0;
    std::vector<std::uint32_t> starts_;   // column c holds entries_[starts_[c] .. starts_[c + 1])
    std::vector<std::uint32_t> entries_;  // slots, ascending within a column
    std::vector<std::uint32_t> anywhere_; // boxes too large or strange to place: always looked at
    std::vector<std::uint32_t> found_;
};
