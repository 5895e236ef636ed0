#pragma once
// Where the real hero can get to in a level: a breadth-first search over the places he stands on,
// found by playing him (the game's Tezrin in a MainGame with the level's collision picture) through
// short walks, jumps with a direction held, released or pressed late, and jumps after a run-up.
// Because it is the game's own body, passes and frame step, the search and the game cannot
// disagree about what a player can do.
//
// Two users: the reach test (tests/levels/LevelReachTest.cpp) asks which targets his hit box
// touches on the way; the walkthrough planner (tools/walkthrough/ReachGraph) keeps every move with
// his hit box frame by frame and steers along them.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Geometry.h"

class MainGame;
class Tezrin;

struct ReachTarget {
    rt::Rect box;
    std::string name;
};

class HeroReach {
public:
    // One way of leaving a standing place, played from rest.
    struct Move {
        int dir = 0;  // -1 left, +1 right
        int holdFrom = 0, holdUntil = 0;  // the direction is held in these frames
        bool jump = false;
        int minFrames = 0;  // a landing counts only after this many frames
        int jumpAt = 0;  // the frame the jump key goes down (after a run-up: later than 0)
    };
    struct Spot {
        double x = 0, y = 0;  // his feet
        rt::Rect box;  // his hit box standing there
    };
    struct Edge {
        std::size_t from = 0, to = 0;  // indices into found()
        Move move;
        int frames = 0;  // until he stood again
        std::vector<rt::Rect> path;  // his hit box after each frame, when paths are kept
    };
    // The longest a move or a fall is followed before it counts as never landing.
    static constexpr int MAX_FRAMES = 400;
    // The moves tried from every standing place, in the order they are tried.
    static const std::vector<Move>& moves();

    // `frame` runs one frame of the game (runtime, then the level) with the keys set on the level.
    HeroReach(MainGame& level, Tezrin& hero, std::function<void()> frame);

    // Each move keeps his hit box frame by frame (the planner's graph; the reach test needs none).
    void keepPaths(bool keep) { keepPaths_ = keep; }
    void setTargets(std::vector<ReachTarget> targets);
    // Where the hero comes to stand when he drops from (x, y); nothing if he never lands.
    std::optional<Spot> settle(double x, double y);
    // Every standing place reachable from the starts, and the moves between them.
    void explore(const std::vector<Spot>& starts);

    bool reached(const std::string& name) const { return touched_.count(name) != 0; }
    // The standing place the target was first touched from.
    Spot reachedFrom(const std::string& name) const { return touched_.at(name); }
    std::size_t spotCount() const { return found_.size(); }
    // The standing places in the order they were found; edges() refer to them by index.
    const std::vector<Spot>& found() const { return found_; }
    // The standing places from left to right (and top to bottom where they share a column).
    std::vector<Spot> spots() const;
    const std::vector<Edge>& edges() const { return edges_; }
    // The reached standing place nearest to a point: where a player would be stuck short of it.
    std::optional<Spot> nearestSpot(double x, double y) const;

private:
    using Key = std::pair<int, int>;
    void place(double x, double y, bool airborne);
    rt::Rect box() const;
    // The place's index; a new place is measured and queued.
    std::size_t add(const Spot& at, std::vector<std::size_t>& queue);
    bool run(std::size_t from, const Move& m, Edge& e);
    void touch(const rt::Rect& box, const Spot& origin);

    MainGame& level_;
    Tezrin& hero_;
    std::function<void()> frame_;
    bool keepPaths_ = false;
    std::vector<ReachTarget> targets_;
    std::map<std::string, Spot> touched_;
    std::vector<bool> touchedFlag_;
    // Targets by the COLUMN-wide strip of the level they lie in.
    static constexpr double COLUMN = 64;
    std::map<int, std::vector<std::size_t>> columns_;
    std::vector<Spot> found_;
    std::map<Key, std::size_t> index_;
    std::vector<Edge> edges_;
};
