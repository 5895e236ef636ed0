#include "reach/HeroReach.h"

#include <cmath>
#include <limits>

#include "game/Tezrin.h"
#include "level/HitBox.h"
#include "level/MainGame.h"
#include "level/PlayerInput.h"

namespace {
constexpr double SPOT_W = 6, SPOT_H = 3;  // standing places closer than this count as one
constexpr double DT = 1.0 / 60;
// Below the level's bottom by this much he has fallen out of it.
constexpr double FELL_OUT = 100;

// The moves, by what a player does with the keys.
constexpr int WALK_FRAMES = 6;  // a short walk; walks chain through the queue, so longer ones follow
constexpr int LEFT_GROUND = 3;  // frames before a jump's landing counts: he is still on the ground
constexpr int LATE_PRESSES[] = {0, 14, 28, 40};  // a jump with the direction pressed on the way up or down
constexpr int LET_GO_AT = 22;  // a jump with the direction let go of halfway
// A run-up first: the only way over a fire wider than a jump from a standstill.
constexpr int RUN_UPS[] = {10, 20};

HeroReach::Move walk(int dir) { return {dir, 0, WALK_FRAMES, false, WALK_FRAMES, 0}; }
HeroReach::Move jump(int dir, int holdFrom, int holdUntil) { return {dir, holdFrom, holdUntil, true, LEFT_GROUND, 0}; }
HeroReach::Move runningJump(int dir, int runUp) {
    return {dir, 0, HeroReach::MAX_FRAMES, true, runUp + LEFT_GROUND, runUp};
}
}  // namespace

const std::vector<HeroReach::Move>& HeroReach::moves() {
    static const std::vector<Move> all = [] {
        std::vector<Move> m;
        for (int d : {1, -1}) {
            m.push_back(walk(d));
            for (int late : LATE_PRESSES) m.push_back(jump(d, late, MAX_FRAMES));
            m.push_back(jump(d, 0, LET_GO_AT));
            for (int runUp : RUN_UPS) m.push_back(runningJump(d, runUp));
        }
        m.push_back(jump(1, 0, 0));  // straight up
        return m;
    }();
    return all;
}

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

rt::Rect HeroReach::box() const {
    auto b = HitBox::of(hero_);
    return b ? *b : rt::Rect{hero_.x - 10, hero_.y - 40, 20, 40};
}

void HeroReach::touch(const rt::Rect& box, const Spot& origin) {
    // Checked every frame of every move: only the targets in the columns the hero's box covers.
    const int c0 = int(std::floor(box.x / COLUMN)), c1 = int(std::floor(box.right() / COLUMN));
    for (int c = c0; c <= c1; ++c) {
        auto it = columns_.find(c);
        if (it == columns_.end()) continue;
        for (std::size_t i : it->second)
            if (!touchedFlag_[i] && box.intersects(targets_[i].box)) {
                touchedFlag_[i] = true;
                touched_.emplace(targets_[i].name, origin);
            }
    }
}

void HeroReach::setTargets(std::vector<ReachTarget> targets) {
    targets_ = std::move(targets);
    touchedFlag_.assign(targets_.size(), false);
    touched_.clear();
    columns_.clear();
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const rt::Rect& b = targets_[i].box;
        for (int c = int(std::floor(b.x / COLUMN)); c <= int(std::floor(b.right() / COLUMN)); ++c)
            columns_[c].push_back(i);
    }
}

std::optional<HeroReach::Spot> HeroReach::settle(double x, double y) {
    place(x, y, true);
    for (int f = 0; f < MAX_FRAMES; ++f) {
        frame_();
        if (!hero_.isOnAir() && f > 0) return Spot{hero_.x, hero_.y, box()};
    }
    return std::nullopt;
}

std::size_t HeroReach::add(const Spot& at, std::vector<std::size_t>& queue) {
    const Key k{int(std::lround(at.x / SPOT_W)), int(std::lround(at.y / SPOT_H))};
    if (auto it = index_.find(k); it != index_.end()) return it->second;
    // Measured standing there, from rest.
    place(at.x, at.y, false);
    found_.push_back({at.x, at.y, box()});
    index_[k] = found_.size() - 1;
    touch(found_.back().box, found_.back());
    queue.push_back(found_.size() - 1);
    return found_.size() - 1;
}

bool HeroReach::run(std::size_t from, const Move& m, Edge& e) {
    const Spot start = found_[from];
    place(start.x, start.y, false);
    e.path.clear();
    for (int f = 0; f < MAX_FRAMES; ++f) {
        const bool hold = f >= m.holdFrom && f < m.holdUntil;
        level_.playerInput().steer(hold && m.dir < 0, hold && m.dir > 0, false);
        if (m.jump && f == m.jumpAt) hero_.jump();  // the key is read before the frame moves him
        frame_();
        const rt::Rect b = box();
        if (keepPaths_) e.path.push_back(b);
        touch(b, start);
        if (hero_.y > level_.mapHeight + FELL_OUT) return false;
        if (!hero_.isOnAir() && f + 1 >= m.minFrames) {
            e.frames = f + 1;
            return true;
        }
    }
    return false;
}

void HeroReach::explore(const std::vector<Spot>& starts) {
    // Breadth first: every place is queued once, when it is found.
    std::vector<std::size_t> queue;
    for (const Spot& s : starts) add(s, queue);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::size_t s = queue[next];
        for (const Move& m : moves()) {
            Edge e;
            e.from = s;
            e.move = m;
            if (!run(s, m, e)) continue;
            e.to = add({hero_.x, hero_.y, {}}, queue);
            if (e.to != s) edges_.push_back(std::move(e));
        }
    }
    level_.playerInput().steer(false, false, false);
}

std::vector<HeroReach::Spot> HeroReach::spots() const {
    std::vector<Spot> out;
    out.reserve(index_.size());
    for (const auto& [k, i] : index_) out.push_back(found_[i]);
    return out;
}

std::optional<HeroReach::Spot> HeroReach::nearestSpot(double x, double y) const {
    std::optional<Spot> best;
    double bestD = std::numeric_limits<double>::max();
    for (const auto& [k, i] : index_) {
        const Spot& s = found_[i];
        const double d = std::hypot(s.x - x, s.y - y);
        if (d < bestD) {
            bestD = d;
            best = s;
        }
    }
    return best;
}
