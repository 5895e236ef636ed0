/*
 * Plays the hero from one standing place to the next until no move finds a new one. explore()
 * takes a spot from the queue, tries each plan on it through run(), and queues a landing only if
 * its grid cell is new. Tries share one level and one hero, so each begins with place() resetting
 * position, speed and keys. Targets have to be set before explore(), since touch() records them
 * only while moves are played.
 */
#include "levels/HeroReach.h"

#include <cmath>
#include <deque>
#include <limits>

#include "level/MainGame.h"
#include "level/PlayerInput.h"
#include "level/HitBox.h"
#include "game/Tezrin.h"

namespace {
constexpr int MAX_FRAMES = 400;
constexpr double SPOT_W = 6, SPOT_H = 3;  // standing places closer than this count as one
constexpr double DT = 1.0 / 60;

// Rounds to a cell of the grid: x 100 and 102 both give 17, while 105 gives 18, as 17.5 rounds
// away from zero.
std::pair<int, int> key(double x, double y) { return {int(std::lround(x / SPOT_W)), int(std::lround(y / SPOT_H))}; }
}  // namespace

HeroReach::HeroReach(MainGame& level, Tezrin& hero, std::function<void()> frame)
    : level_(level), hero_(hero), frame_(std::move(frame)) {}

void HeroReach::place(double x, double y, bool airborne) {
    level_.playerInput().steer(false, false, false);
    hero_.x = hero_.nextX = x;
    hero_.y = hero_.nextY = y;
    hero_.setVtx(0);
    hero_.setVt(0);
    if (airborne)
        hero_.fall();
    else
        hero_.landed(DT);
}

void HeroReach::touch(const Spot& origin) {
    const auto box = HitBox::of(hero_);
    if (!box) return;
    // Checked every frame of every move: only the targets in the columns the hero's box covers.
    const int c0 = int(std::floor(box->x / COLUMN)), c1 = int(std::floor(box->right() / COLUMN));
    for (int c = c0; c <= c1; ++c) {
        auto it = columns_.find(c);
        if (it == columns_.end()) continue;
        for (std::size_t i : it->second)
            if (!touchedFlag_[i] && box->intersects(targets_[i].box)) {
                // The flag belongs to one target but the map goes by name, and emplace keeps the
                // first entry: when targets share a name, the earliest touch decides the origin.
                touchedFlag_[i] = true;
                touched_.emplace(targets_[i].name, origin);
            }
    }
}

void HeroReach::setTargets(std::vector<ReachTarget> targets) {
    targets_ = std::move(targets);
    touchedFlag_.assign(targets_.size(), false);
    columns_.clear();
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const rt::Rect& b = targets_[i].box;
        // A box is listed in each strip it overlaps: one from x 60 to 70 goes into strips 0 and 1.
        for (int c = int(std::floor(b.x / COLUMN)); c <= int(std::floor(b.right() / COLUMN)); ++c)
            columns_[c].push_back(i);
    }
}

std::optional<HeroReach::Spot> HeroReach::settle(double x, double y) {
    place(x, y, true);
    for (int f = 0; f < MAX_FRAMES; ++f) {
        frame_();
        if (!hero_.isOnAir() && f > 0) return Spot{hero_.x, hero_.y};
    }
    return std::nullopt;
}

std::optional<HeroReach::Spot> HeroReach::run(const Spot& from, const Plan& plan) {
    place(from.x, from.y, false);
    for (int f = 0; f < MAX_FRAMES; ++f) {
        const bool hold = f >= plan.holdFrom && f < plan.holdUntil;
        level_.playerInput().steer(hold && plan.dir < 0, hold && plan.dir > 0, false);
        if (plan.jump && f == 0) hero_.jump();  // the key is read before the frame moves him
        frame_();
        touch(from);
        // Well below the map he has fallen out, so the try yields no spot; whatever he touched on
        // the way down still counts.
        if (hero_.y > level_.mapHeight + 100) return std::nullopt;
        if (!hero_.isOnAir() && f + 1 >= plan.minFrames) return Spot{hero_.x, hero_.y};
    }
    return std::nullopt;
}

void HeroReach::explore(const std::vector<Spot>& starts) {
    std::deque<Spot> queue;
    for (const Spot& s : starts)
        if (spots_.emplace(key(s.x, s.y), s).second) queue.push_back(s);
    std::vector<Plan> plans;
    for (int d : {1, -1}) {
        plans.push_back({d, 0, 6, false, 6});  // a short walk; walks chain through the queue
        // An end of MAX_FRAMES keeps the direction held until he lands.
        for (int late : {0, 14, 28, 40}) plans.push_back({d, late, MAX_FRAMES, true, 3});
        plans.push_back({d, 0, 22, true, 3});  // a jump let go of halfway
    }
    plans.push_back({1, 0, 0, true, 3});  // straight up
    while (!queue.empty()) {
        const Spot s = queue.front();
        // Taking from the front visits spots in order of the moves needed to find them, so a
        // target's recorded origin is among the earliest.
        queue.pop_front();
        place(s.x, s.y, false);
        touch(s);
        for (const Plan& p : plans) {
            const auto to = run(s, p);
            if (to && spots_.emplace(key(to->x, to->y), *to).second) queue.push_back(*to);
        }
    }
    level_.playerInput().steer(false, false, false);
}

std::optional<HeroReach::Spot> HeroReach::nearestSpot(double x, double y) const {
    std::optional<Spot> best;
    double bestD = std::numeric_limits<double>::max();
    for (const auto& [k, s] : spots_) {
        const double d = std::hypot(s.x - x, s.y - y);
        if (d < bestD) {
            bestD = d;
            best = s;
        }
    }
    // Empty when no spot has been found; on equal distances the first in key order wins.
    return best;
}
