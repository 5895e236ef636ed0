/*
 * Sorts boxes into a uniform grid so that a query tests only those in nearby cells. build() lays
 * the grid out in two flat arrays: starts_ says where each cell's run begins in entries_, which
 * holds slot numbers, the indexes into the list given to build(). gather() collects candidates,
 * tests them exactly and leaves the hits in found_ in ascending order, each once. build() borrows
 * found_ as scratch space too, so a result from touching() lasts only until the next query or
 * rebuild.
 */
#include "level/BroadPhase.h"

#include <algorithm>
#include <cmath>

bool BroadPhase::placeable(const rt::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.right()) && std::isfinite(r.y) && std::isfinite(r.bottom());
}

std::size_t BroadPhase::cellOf(double v, double origin, double size, std::size_t count) {
    const double c = std::floor((v - origin) / size);
    // Written as a negation so that NaN lands in cell 0 too. With origin 0, size 100 and 5 cells,
    // -30 gives 0, 250 gives 2 and 900 gives 4. The upper limit is tested before the cast, which a
    // huge value would overflow; count must be at least 1.
    if (!(c > 0)) return 0;
    return c >= double(count - 1) ? count - 1 : std::size_t(c);
}

// Both ends are inclusive.
BroadPhase::Span BroadPhase::span(const rt::Rect& r) const {
    return {cellOf(r.x, left_, cellW_, columns_), cellOf(r.right(), left_, cellW_, columns_),
            cellOf(r.y, top_, cellH_, rows_), cellOf(r.bottom(), top_, cellH_, rows_)};
}

namespace {
// Compares exactly. A NaN differs from itself, so a list holding one is rebuilt each time.
bool sameBoxes(const std::vector<std::optional<rt::Rect>>& a, const std::vector<std::optional<rt::Rect>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].has_value() != b[i].has_value()) return false;
        if (a[i] &&
            (a[i]->x != b[i]->x || a[i]->y != b[i]->y || a[i]->width != b[i]->width || a[i]->height != b[i]->height))
            return false;
    }
    return true;
}
}  // namespace

void BroadPhase::build(const std::vector<std::optional<rt::Rect>>& boxes) {
    // Fixed things (traps) give the same boxes frame after frame: the grid they made still holds.
    if (built_ && sameBoxes(boxes, boxes_)) return;
    built_ = true;
    boxes_.assign(boxes.begin(), boxes.end());
    anywhere_.clear();
    entries_.clear();
    double l = 0, t = 0, r = 0, b = 0;
    bool any = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const auto& box = boxes_[i];
        if (!box || box->isEmpty()) continue;  // touches nothing
        if (!placeable(*box)) {
            // A box with an infinite or NaN edge fits no cell and would spoil the grid's extent,
            // so gather() tries it on every placeable query.
            anywhere_.push_back(std::uint32_t(i));
            continue;
        }
        l = any ? std::min(l, box->x) : box->x;
        t = any ? std::min(t, box->y) : box->y;
        r = any ? std::max(r, box->right()) : box->right();
        b = any ? std::max(b, box->bottom()) : box->bottom();
        any = true;
    }
    left_ = l;
    top_ = t;
    // Cells grow when the boxes spread far, which bounds their number.
    cellW_ = std::max(CELL_SIZE, (r - l) / double(MAX_CELLS_ACROSS));
    cellH_ = std::max(CELL_SIZE, (b - t) / double(MAX_CELLS_ACROSS));
    // The extra column takes the far edge: an extent of 250 with cells of 100 needs columns 0 to
    // 2.
    columns_ = any ? std::min(MAX_CELLS_ACROSS, std::size_t((r - l) / cellW_)) + 1 : 0;
    rows_ = any ? std::min(MAX_CELLS_ACROSS, std::size_t((b - t) / cellH_)) + 1 : 0;
    const std::size_t cells = columns_ * rows_;
    starts_.assign(cells + 1, 0);
    if (!any) return;
    // Count per cell, then place: each slot goes into every cell its box spans, in slot order.
    auto eachCell = [this](const rt::Rect& box, auto&& f) {
        const Span s = span(box);
        for (std::size_t y = s.y0; y <= s.y1; ++y)
            for (std::size_t x = s.x0; x <= s.x1; ++x) f(y * columns_ + x);
    };
    for (const auto& box : boxes_)
        if (box && !box->isEmpty() && placeable(*box)) eachCell(*box, [this](std::size_t c) { ++starts_[c + 1]; });
    // Counts sit one place up, so the running sum turns them into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5. Cell 2 then owns entries 2 to 4.
    for (std::size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    entries_.resize(starts_[cells]);
    found_.assign(starts_.begin(), starts_.end() - 1);  // the next free place in each cell
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const auto& box = boxes_[i];
        if (box && !box->isEmpty() && placeable(*box))
            eachCell(*box, [&](std::size_t c) { entries_[found_[c]++] = std::uint32_t(i); });
    }
    found_.clear();
}

void BroadPhase::gather(const rt::Rect& query) {
    found_.clear();
    if (query.isEmpty()) return;  // an empty box touches nothing
    auto take = [&](std::uint32_t i) {
        // Sharing a cell only makes a box a candidate; this test decides.
        if (boxes_[i]->intersects(query)) found_.push_back(i);
    };
    // Such a query has no cell range, so every box is tried, already in slot order and without
    // repeats.
    if (!placeable(query)) {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i]) take(std::uint32_t(i));
        return;
    }
    for (auto i : anywhere_) take(i);
    // cellOf() clamps, so a query far outside would be tested against the border cells for
    // nothing; an empty grid has no cells to look up.
    const bool inside = columns_ > 0 && query.right() >= left_ && query.x <= left_ + cellW_ * double(columns_) &&
        query.bottom() >= top_ && query.y <= top_ + cellH_ * double(rows_);
    if (inside) {
        const Span s = span(query);
        for (std::size_t y = s.y0; y <= s.y1; ++y)
            for (std::size_t c = y * columns_ + s.x0, last = y * columns_ + s.x1; c <= last; ++c)
                for (std::uint32_t e = starts_[c]; e < starts_[c + 1]; ++e) take(entries_[e]);
    }
    // A box that spans several cells, or sits in the odd list, is found more than once or out of
    // order: slot order is what the passes rely on.
    if (found_.size() > 1) {
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    }
}

// The lowest slot that touches, or NONE.
std::size_t BroadPhase::firstTouching(const rt::Rect& query) {
    gather(query);
    return found_.empty() ? NONE : found_.front();
}

const std::vector<std::uint32_t>& BroadPhase::touching(const rt::Rect& query) {
    gather(query);
    return found_;
}
