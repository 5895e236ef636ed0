#pragma once
// How far a point is from a target through the level's free space, on a coarse grid read from the
// level's own collision test. Gravity is ignored: it only ranks moves (go round a wall rather
// than press against it); the game decides what a move really does.
#include <functional>
#include <limits>
#include <vector>

class DistanceField {
public:
    static constexpr double CELL = 8;
    static constexpr double FAR = std::numeric_limits<double>::infinity();

    // `empty(x, y)`: the level's own test of a free point.
    DistanceField(double width, double height, const std::function<bool(double, double)>& empty);
    // Distances to (x, y) from every free cell (the nearest free cell stands in for a solid target).
    void aim(double x, double y);
    double at(double x, double y) const;
    // Breadth-first distances from (x, y) to every cell, without changing the aim.
    std::vector<double> from(double x, double y) const;
    double in(const std::vector<double>& d, double x, double y) const;

private:
    int index(double x, double y) const;
    std::vector<double> flood(int start) const;
    int nearestFree(int cell) const;

    int cols_ = 0, rows_ = 0;
    std::vector<char> free_;
    std::vector<double> dist_;
};
