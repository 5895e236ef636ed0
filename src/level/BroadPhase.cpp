#include "level/BroadPhase.h"

#include <algorithm>
#include <cmath>

bool BroadPhase::placeable(const rt::Rect& r) const { return std::isfinite(r.x) && std::isfinite(r.right()); }

std::size_t BroadPhase::column(double x) const {
    const double c = std::floor((x - left_) / columnWidth_);
    if (!(c > 0)) return 0;
    return std::min(columns_ - 1, std::size_t(std::min(c, double(columns_ - 1))));
}

void BroadPhase::build(const std::vector<std::optional<rt::Rect>>& boxes) {
    boxes_.assign(boxes.begin(), boxes.end());
    anywhere_.clear();
    entries_.clear();
    double lo = 0, hi = 0;
    bool any = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const auto& b = boxes_[i];
        if (!b || b->isEmpty()) continue;  // touches nothing
        if (!placeable(*b)) {
            anywhere_.push_back(std::uint32_t(i));
            continue;
        }
        lo = any ? std::min(lo, b->x) : b->x;
        hi = any ? std::max(hi, b->right()) : b->right();
        any = true;
    }
    left_ = lo;
    const double span = std::max(hi - lo, 0.0);
    columnWidth_ = std::max(COLUMN_WIDTH, span / double(MAX_COLUMNS));
    columns_ = any ? std::min(MAX_COLUMNS, std::size_t(span / columnWidth_) + 1) : 0;
    starts_.assign(columns_ + 1, 0);
    if (!any) return;
    // Count per column, then place: each slot goes into every column its box spans.
    for (const auto& b : boxes_)
        if (b && !b->isEmpty() && placeable(*b))
            for (std::size_t c = column(b->x), last = column(b->right()); c <= last; ++c) ++starts_[c + 1];
    for (std::size_t c = 0; c < columns_; ++c) starts_[c + 1] += starts_[c];
    entries_.resize(starts_[columns_]);
    found_.assign(starts_.begin(), starts_.end() - 1);  // the next free place in each column
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const auto& b = boxes_[i];
        if (b && !b->isEmpty() && placeable(*b))
            for (std::size_t c = column(b->x), last = column(b->right()); c <= last; ++c)
                entries_[found_[c]++] = std::uint32_t(i);
    }
    found_.clear();
}

void BroadPhase::gather(const rt::Rect& query) {
    found_.clear();
    if (query.isEmpty()) return;  // an empty box touches nothing
    auto take = [&](std::uint32_t i) {
        if (boxes_[i]->intersects(query)) found_.push_back(i);
    };
    if (!placeable(query)) {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i]) take(std::uint32_t(i));
        return;
    }
    for (auto i : anywhere_) take(i);
    if (columns_ > 0 && query.right() >= left_ && query.x <= left_ + columnWidth_ * double(columns_)) {
        const std::size_t first = column(query.x), last = column(query.right());
        for (std::size_t c = first; c <= last; ++c)
            for (std::uint32_t e = starts_[c]; e < starts_[c + 1]; ++e) take(entries_[e]);
    }
    // A box that spans several columns, or sits in the odd list, is found more than once or out of
    // order: slot order is what the passes rely on.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

std::size_t BroadPhase::firstTouching(const rt::Rect& query) {
    gather(query);
    return found_.empty() ? NONE : found_.front();
}

const std::vector<std::uint32_t>& BroadPhase::touching(const rt::Rect& query) {
    gather(query);
    return found_;
}
