#pragma once
// Where the real hero can get to in a level: a breadth-first search over the places he stands
// on, found by playing him (the game's Tezrin in a MainGame with the level's collision picture)
// through short walks and jumps with a direction held, released or pressed late. Whatever his
// hit box touches on the way counts as reached. Because it is the game's own body, passes and
// frame step, the search and the game cannot disagree about what a player can do.
#include <functional>
#include <map>
#include <optional>
#include <string>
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
    struct Spot {
        double x = 0, y = 0;
    };
    // `frame` runs one frame of the game (runtime, then the level) with the keys set on the level.
    HeroReach(MainGame& level, Tezrin& hero, std::function<void()> frame);

    void setTargets(std::vector<ReachTarget> targets);
    // Where the hero comes to stand when he drops from (x, y); nothing if he never lands.
    std::optional<Spot> settle(double x, double y);
    // Every standing place reachable from the starts.
    void explore(const std::vector<Spot>& starts);

    bool reached(const std::string& name) const { return touched_.count(name) != 0; }
    // The standing place the target was first touched from.
    Spot reachedFrom(const std::string& name) const { return touched_.at(name); }
    std::size_t spotCount() const { return spots_.size(); }
    std::vector<Spot> spots() const {
        std::vector<Spot> out;
        for (const auto& [k, s] : spots_) out.push_back(s);
        return out;
    }
    // The reached standing place nearest to a point: where a player would be stuck short of it.
    std::optional<Spot> nearestSpot(double x, double y) const;

private:
    struct Plan {
        int dir;  // -1 left, +1 right
        int holdFrom;  // the direction is held from this frame...
        int holdUntil;  // ...until this one
        bool jump;
        int minFrames;  // a landing counts only after this many frames
    };
    std::optional<Spot> run(const Spot& from, const Plan& plan);
    void place(double x, double y, bool airborne);
    void touch(const Spot& origin);

    MainGame& level_;
    Tezrin& hero_;
    std::function<void()> frame_;
    std::vector<ReachTarget> targets_;
    std::map<std::string, Spot> touched_;
    std::vector<bool> touchedFlag_;
    // Targets by the COLUMN-wide strip of the level they lie in.
    static constexpr double COLUMN = 64;
    std::map<int, std::vector<std::size_t>> columns_;
    std::map<std::pair<int, int>, Spot> spots_;
};
