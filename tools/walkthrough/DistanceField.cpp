/*
 * Samples the level once into a grid of free and solid cells, then answers distance queries by
 * flooding outward from a start cell with Dijkstra's algorithm. Points become cell indexes, moved
 * to a nearby free cell when they land in a solid one, both when a flood starts and when its
 * result is looked up. One flood is kept as the current aim; others are handed to the caller.
 */
#include "DistanceField.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <queue>

DistanceField::DistanceField(double width, double height, const std::function<bool(double, double)>& empty)
    : cols_(int(std::ceil(width / CELL))), rows_(int(std::ceil(height / CELL))) {
    free_.assign(std::size_t(cols_) * rows_, 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            free_[std::size_t(r) * cols_ + c] = empty((c + 0.5) * CELL, (r + 0.5) * CELL) ? 1 : 0;
    dist_.assign(free_.size(), FAR);
}

int DistanceField::index(double x, double y) const {
    // Points outside the level count as the nearest edge cell, so the index always fits the grid.
    const int c = std::clamp(int(x / CELL), 0, cols_ - 1), r = std::clamp(int(y / CELL), 0, rows_ - 1);
    return r * cols_ + c;
}

int DistanceField::nearestFree(int cell) const {
    if (free_[cell]) return cell;
    const int c0 = cell % cols_, r0 = cell / cols_;
    for (int rad = 1; rad < std::max(cols_, rows_); ++rad)
        for (int dr = -rad; dr <= rad; ++dr)
            for (int dc = -rad; dc <= rad; ++dc) {
                // Visits just the rim of the square, as the inside was searched at smaller radii;
                // on one rim the topmost, then leftmost, free cell wins.
                if (std::max(std::abs(dr), std::abs(dc)) != rad) continue;
                const int r = r0 + dr, c = c0 + dc;
                if (r >= 0 && r < rows_ && c >= 0 && c < cols_ && free_[r * cols_ + c]) return r * cols_ + c;
            }
    return cell;
}

std::vector<double> DistanceField::flood(int start) const {
    std::vector<double> d(free_.size(), FAR);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    d[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        auto [dd, cell] = open.top();
        open.pop();
        // A cell is queued again whenever a shorter way is found, so outdated entries are skipped
        // here.
        if (dd > d[cell]) continue;
        const int c = cell % cols_, r = cell / cols_;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc) continue;
                const int nr = r + dr, nc = c + dc;
                if (nr < 0 || nr >= rows_ || nc < 0 || nc >= cols_) continue;
                const int n = nr * cols_ + nc;
                if (!free_[n]) continue;
                // Two straight steps and one diagonal come to 16 + 11.3, about 27.3 pixels.
                const double step = (dr && dc ? 1.4142 : 1.0) * CELL;
                if (dd + step < d[n]) {
                    d[n] = dd + step;
                    open.push({d[n], n});
                }
            }
    }
    return d;
}

void DistanceField::aim(double x, double y) { dist_ = flood(nearestFree(index(x, y))); }

double DistanceField::at(double x, double y) const { return in(dist_, x, y); }

std::vector<double> DistanceField::from(double x, double y) const { return flood(nearestFree(index(x, y))); }

// `d` must come from this same grid, as it is indexed by cell number.
double DistanceField::in(const std::vector<double>& d, double x, double y) const { return d[nearestFree(index(x, y))]; }
