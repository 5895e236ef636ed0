#pragma once
// What the planner's parts share (WalkPlanner.cpp the main loop, LookAhead.cpp the look-ahead
// children, Targets.cpp the choice of target, Checkpoints.cpp the returns after a death,
// Joining.cpp the level scripts played as they stand): the tuning and a few helpers.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "controller/TezrinGame.h"
#include "data/GameFlags.h"
#include "game/HeroBody.h"
#include "game/enemy/Enemy.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "level/HitBox.h"
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"
#include "level/PlayerInput.h"
#include "game/trap/fire/Fire2.h"

#include "WalkPlanner.h"

namespace walkplan {

// How long a decision plays: two of them are looked ahead at once.
constexpr int CHUNK = 14;
// The visit count's cells: a place visited often counts against going there again. A row holds
// VISIT_COLS of them, as wide as any level is.
constexpr double VISIT_CELL = 32;
constexpr int VISIT_COLS = 1000;
// How near his feet must be to a standing place of the reach graph: on it, to play its moves
// (ON_SPOT); beside it, for his distance to be measured along the graph (NEAR_SPOT); near enough
// to measure from it to every target (FROM_SPOT, which finds a place while he walks between two).
constexpr double ON_SPOT = 4, NEAR_SPOT = 14, FROM_SPOT = 60;
// Targets stand on their feet (goblins, containers, standing places): he is sent this far above,
// where the middle of his body is when he reaches them.
constexpr double ABOVE_FEET = 20;
// Decisions without getting nearer before a target is given up on, or a goblin no longer chased,
// and then how long goblins are left alone.
constexpr int GIVE_UP_CHUNKS = 45;
constexpr int NO_CHASE_CHUNKS = 2 * GIVE_UP_CHUNKS;
// At this health or less he goes for a heart and leaves goblins alone; above SPARE_HEALTH a burn
// is cheap.
constexpr double LOW_HEALTH = 3;
constexpr double SPARE_HEALTH = LOW_HEALTH + 1;
// Decisions a place given up on is left alone, doubling each time it is given up on again.
constexpr int SKIP_CHUNKS = 200;
constexpr int STALL_CHUNKS = 150;  // no coin, kill or item for this long: go somewhere else
constexpr int WANDER_CHUNKS = 60;  // how long that walk somewhere else lasts
// How far a container counts as further than it is: its stones take time.
constexpr double CONTAINER_DETOUR = 400;
constexpr int CHECKPOINT_CHUNKS = 100;  // about 1400 frames
constexpr long long BACK_FRAMES = 1000;  // a death goes back at least this far
constexpr int CAUTIOUS_CHUNKS = 400;  // after going back, goblins are left alone this long
constexpr int MAX_RESUMES = 60;  // deaths before the plan is given up
constexpr std::size_t MAX_CHECKPOINTS = 12;
constexpr double JITTER = 40;  // the most a choice is shaken by after going back
constexpr std::uint64_t JITTER_STEPS = 1000;  // the shake's steps between none and JITTER
constexpr int PACK = 3;  // goblins this many within PACK_REACH of a place make it a pack's
constexpr double PACK_REACH = 150;
constexpr double PACK_DETOUR = 1500;  // a pack's goblins and coins count as this much further: fought last
constexpr double ENEMY_DETOUR = 250;  // a goblin is chased before a coin only when this much nearer
constexpr double PX_PER_FRAME = 3;  // graph frames in the field's units

// The frames of a move the stone and, with a goblin close, the fireball are thrown at: the stone
// first, the fireball once it is on its way.
constexpr int STONE_AT = 2, FIREBALL_AT = 8;
// Stones go when a goblin is this near (across, up or down), fireballs when one is nearer still,
// and containers, whose coins count while the key needs them, get stones this near.
constexpr double STONE_REACH_X = 260, STONE_REACH_Y = 70;
constexpr double FIREBALL_REACH_X = 160, FIREBALL_REACH_Y = 50;
constexpr double CONTAINER_REACH_X = 200, CONTAINER_REACH_Y = 60;

// The most frames a move of the graph plays before it is judged, landed or not (a jump onto a
// lift that carries him off), and the most he is left to come to rest after it.
constexpr int MOVE_FRAMES = 400, SETTLE_FRAMES = 30;
// Half chunks a short move's child plays on with no key down while he is still in the air.
constexpr int LANDING_CHUNKS = 4;

// A short move's worth, in the field's units (PX_PER_FRAME of them a frame): what it gained
// against how far it leaves him from the target.
constexpr double COIN_GAIN = 500;  // a coin the key still needs
constexpr double KILL_GAIN = 150;  // a goblin beaten while coins are still needed
constexpr double ITEM_GAIN = 5000;  // something picked up to hold (the key, the lamp)
// A unit of health lost: cheap with health to spare (a burn on the way through a fire), dear without.
constexpr double HURT_SPARE = 40, HURT_LOW = 150;
constexpr double REVISIT_COST = 12;  // for each earlier visit of the place he ends in
// What the first of the two moves gains counts again, or waiting and then jumping would always
// look as good as jumping now.
constexpr double EARLY_COIN = 200, EARLY_ITEM = 2000;
// Each frame a move takes counts this much of a frame's way (PX_PER_FRAME), so a short sure move
// is not worse than a long one.
constexpr double TIME_COST = 0.5;
// Stuck short of a target he cannot give up on: a move his way gets this much, and more for each
// decision longer.
constexpr int STUCK_PUSH = 200, STUCK_PUSH_GROWTH = 10;

// What a look-ahead child reports beyond any real gain or loss: the level completed, a life lost.
// Anything at or below DEAD_BELOW was a death, whatever small shake or push was added to it;
// NO_VALUE stands for a child that reported nothing and is below all of them.
constexpr double WON = 1e9, DEAD = -1e9, DEAD_BELOW = -1e8, NO_VALUE = -1e18;

// A move of the reach graph's worth, in frames: the frames it took and those left to the target.
constexpr double EDGE_COIN = 150, EDGE_ITEM = 2000, EDGE_KILL = 100, EDGE_HURT = 60;
constexpr std::size_t GRAPH_CANDIDATES = 10;  // the graph's moves looked ahead, nearest to the plan first
// Frames a graph move may come out worse than the plan and still count as keeping to it (coming
// to rest takes a few).
constexpr double PLAN_SLACK = 25;
// Look-aheads in a row in which no move kept to the plan before the target is given up on.
constexpr int MISSED_PLANS = 24;
// Decisions after which moves struck off as fatal count again: a goblin that made one fatal may
// have gone (a fire has not, and is found again).
constexpr int UNBLOCK_CHUNKS = 300;

// The cell of the visit count a place is in; outside the count when the place is off the level.
inline int visitCell(double x, double y) { return int(x / VISIT_CELL) + int(y / VISIT_CELL) * VISIT_COLS; }

inline bool isCoin(const GameItem& it) {
    return it.role() == GameItem::Role::Coin || it.role() == GameItem::Role::BlueCoin;
}

template <class T>
rt::Rect boxOf(const T& obj) {
    if (auto b = HitBox::of(obj)) return *b;
    // Something without a hit box of its own: a body his size standing at its place.
    constexpr double HALF_WIDTH = 10, HEIGHT = 30;
    return {obj.x - HALF_WIDTH, obj.y - HEIGHT, 2 * HALF_WIDTH, HEIGHT};
}

template <class T>
bool centreOf(const T& obj, double& x, double& y) {
    if (auto b = HitBox::of(obj)) {
        x = b->x + b->width / 2;
        y = b->y + b->height / 2;
    } else {
        x = obj.x;
        y = obj.y;
    }
    return true;
}
// Runs `play` in a forked child, which writes the value it returns to a pipe and ends; the parent
// gets the child's pid and the pipe's reading end (false when either cannot be made).
template <class F>
bool forkValue(F&& play, pid_t& pid, int& fd) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const double v = play();
        if (write(fds[1], &v, sizeof v) != sizeof v) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    fd = fds[0];
    return true;
}

// The value a forkValue child wrote, once it has ended; `none` when it wrote none.
inline double childValue(pid_t pid, int fd, double none) {
    double v = none;
    if (read(fd, &v, sizeof v) != ssize_t(sizeof v)) v = none;
    close(fd);
    waitpid(pid, nullptr, 0);
    return v;
}

// Starts `child` (a struct with pid and fd) playing `play` once fewer than `jobs` run, reaping the
// oldest first when they are all busy; false when it cannot be started.
template <class Child, class Reap, class Play>
bool forkInTurn(std::vector<Child>& running, int jobs, Reap& reap, Play&& play, Child child) {
    if (int(running.size()) >= jobs) {
        reap(running.front());
        running.erase(running.begin());
    }
    if (!forkValue(std::forward<Play>(play), child.pid, child.fd)) return false;
    running.push_back(child);
    return true;
}

// Feeds "at F COMMAND" lines to a runner at frame F + shift; false at a line that is not one.
inline bool feedLine(ScriptedRun& r, const std::string& line, long long shift, std::string& command) {
    long long at = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "at %lld %n", &at, &used) != 1 || used <= 0) return false;
    while (r.nextFrame() < at + shift && !r.stopped()) r.frame();
    command = line.substr(std::size_t(used));
    r.input(command);
    return true;
}

inline long long lineFrame(const std::string& line) {
    long long at = -1;
    return std::sscanf(line.c_str(), "at %lld", &at) == 1 ? at : -1;
}

}  // namespace walkplan
