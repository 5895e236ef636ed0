#pragma once
// The places the hero can stand on in a level and the moves between them, found by the reach test's
// own search (tools/reach/HeroReach) playing a copy of the real hero (the game's Tezrin in a bare
// MainGame with the level's collision picture and containers). Each move keeps the hero's hit box
// frame by frame, so "which move touches that coin" is a look-up.
// The planner steers by the frames a place is from its target along these moves, which knows about
// gravity and jump heights where a distance through free space does not.
#include <cstddef>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reach/HeroReach.h"
#include "runtime/Geometry.h"

class MainGame;

class ReachGraph {
public:
    using Move = HeroReach::Move;
    using Spot = HeroReach::Spot;
    using Edge = HeroReach::Edge;
    static constexpr double FAR = 1e12;

    // Explores from where the hero stands now; runs in a child process, so the level and the
    // random stream are left as they were. False when the child fails.
    bool build(MainGame& level);
    bool empty() const { return spots_.empty(); }
    std::size_t spotCount() const { return spots_.size(); }
    std::size_t edgeCount() const { return edges_.size(); }
    const std::vector<Edge>& edges() const { return edges_; }
    const std::vector<std::size_t>& movesFrom(std::size_t spot) const { return out_[spot]; }
    const Spot& spot(std::size_t i) const { return spots_[i]; }

    // The standing place the hero at feet (x, y) is on, if one is near.
    std::optional<std::size_t> spotAt(double x, double y, double reach = 10) const;
    // Moves whose path crosses one of the boxes (a trap) count this many frames more.
    void avoid(const std::vector<rt::Rect>& boxes, double frames);
    // A move that turned out fatal when played (a fire he has no health left for, a goblin that
    // always waits there) counts as no way until unblock().
    void block(std::size_t edge);
    void unblock();
    std::size_t blockedCount() const { return blocked_; }
    // Frames from each standing place to touching the box (FAR where no move gets there).
    std::vector<double> toward(const rt::Rect& box) const;
    // Frames from the place to every other.
    std::vector<double> from(std::size_t spot) const;
    // Frames to touch the box from the places measured by from().
    double costTo(const std::vector<double>& fromDist, const rt::Rect& box) const;

private:
    // (edge or, for a standing place, npos-marked spot, frame) touching each cell.
    struct Touch {
        std::size_t edge;  // edges_.size() + spot for a standing place
        int frame;
    };
    void index();
    template <class F>
    void touches(const rt::Rect& box, F&& f) const;

    std::vector<Spot> spots_;
    std::vector<Edge> edges_;
    std::vector<double> extra_;  // per move, from avoid()
    std::vector<double> penalty_;  // per move, from block()
    std::size_t blocked_ = 0;
    std::vector<std::vector<std::size_t>> out_, in_;
    std::unordered_map<long long, std::vector<Touch>> cells_;
};
