#pragma once
// A simple player at the keyboard: it acts on what the screen showed a reaction time ago (10 to
// 14 frames: a delay line of sights), remembers what it has seen, and plays as a person would:
// walks toward the nearest coin, goblin or drum it knows of (then the exit key, the lamp, the
// door), jumps at steps and gaps, throws stones at goblins in reach (crouching for low ones),
// keeps out of fire, closes notes with Space, and starts the level again from the map after a
// death. It never looks ahead by trying moves, never goes back in time, and never reads what the
// picture does not show. When nothing has come of its play for a long while it gives the attempt
// up through the exit question, as a stuck person would.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Sight.h"

class Player {
public:
    // Whether the level's ground is solid at a world point (asked only of points on the screen).
    using Ground = std::function<bool(double x, double y)>;

    explicit Player(std::uint64_t seed) : rng_(seed * 2654435761ULL + 1), debug_(std::getenv("TEZRIN_PLAYER_DEBUG")) {}

    // Takes this frame's sight; returns the script commands for the coming frame.
    std::vector<std::string> act(const Sight& now, const Ground& ground);

    // Set once when it has just given an attempt up: where it was stuck.
    bool gaveUp(double& x, double& y);

private:
    struct Target {
        double x = 0, y = 0;
        std::string what;  // "coin", "goblin", "drum", "ExitKey", "Lamp", "door", "explore", ...
        double reach = 0;  // close enough at this distance
    };
    struct Memory {
        std::vector<Seen> items, containers;
        long long doorSeen = -1;
        rt::Rect doorBox;
    };

    void remember(const Sight& s);
    void play(const Sight& s, const Ground& ground);
    bool chooseTarget(const Sight& s, Target& t);
    Target exploreTarget(const Sight& s);
    // The walking direction toward the target and whether to jump now.
    void steer(const Sight& s, const Target& t, const Ground& ground, double px);
    void climb(const Sight& s, const Target& t, const std::function<bool(double, double)>& solid, double px);
    void descend(const Sight& s, const Target& t, const std::function<bool(double, double)>& solid, double px);
    void avoidFire(const Sight& s, double px);
    // Throws at the nearest goblin (or drum) a stone can reach from here, crouching if it is low.
    void attack(const Sight& s, double px);
    bool progressed(const Sight& s);
    static std::pair<int, int> skipKey(const Target& t);
    bool skipped(const Target& t) const;
    void giveUpOn(const Target& t);
    void hold(const std::string& key, bool down);
    void tap(const std::string& key);
    void releaseAll();
    int reaction();

    std::deque<Sight> seen_;
    Memory memory_;
    std::vector<std::string> out_;
    std::set<std::string> held_;
    std::uint64_t rng_;
    bool debug_ = false;  // TEZRIN_PLAYER_DEBUG: every decision on stderr
    int delay_ = 12;

    long long now_ = 0;
    long long stateSince_ = 0, lastTap_ = -1000, lastThrow_ = -1000, lastJump_ = -1000;
    std::string lastScreen_, lastState_;
    // Walking and jumping wish of the current decision.
    int dir_ = 0, jumpDir_ = 0;
    bool jump_ = false, crouch_ = false, throwStone_ = false, throwFire_ = false;

    int downDir_ = 0;  // the way down it is taking, and from which height
    double downFrom_ = 0;

    Target target_;
    double bestDist_ = 1e18;
    long long bestAt_ = 0;
    std::map<std::pair<int, int>, std::pair<long long, int>> skips_;  // place -> (until, times)

    // Exploration: when each cell of the level was last on the screen.
    std::map<std::pair<int, int>, long long> cellSeen_;

    // Progress, for giving up.
    long long lastProgress_ = 0;
    int progressCoins_ = -1, progressItems_ = -1;
    std::size_t progressCells_ = 0;
    double progressX_ = -1;
    bool quitting_ = false, quitNoted_ = false, onYes_ = false;
    double quitX_ = 0, quitY_ = 0;
};
