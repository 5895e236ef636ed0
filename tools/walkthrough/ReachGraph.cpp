/*
 * Plays out the hero's moves through a level in a forked child, brings the standing places and
 * moves back through a pipe, and answers how many frames lie between places and boxes. A
 * successful build ends by filing each path and place in a grid of cells, with lists of the moves
 * into and out of each place. Queries find what touches a box through that grid, then run
 * shortest-path searches over those lists. Costs added for traps or fatal moves sit beside the
 * moves, one entry per move, and a rebuild resets them.
 */
#include "ReachGraph.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <queue>

#include "access/LevelAccess.h"
#include "game/Tezrin.h"
#include "level/MainGame.h"
#include "runtime/Runtime.h"

namespace {
constexpr double CELL = 32;
// A path longer than this read back from the child means the pipe was not what was written.
constexpr std::size_t MAX_PATH = 10000;

// One number per cell: (2, 5) gives 2000011. Two cells cannot share a key while the rows in use
// span fewer than 1000003.
long long cellKey(int cx, int cy) { return (long long)cx * 1000003LL + cy; }

// A pipe may take only part of a large block, so this goes on from where the last write stopped.
bool writeAll(int fd, const void* p, std::size_t n) {
    const char* c = static_cast<const char*>(p);
    while (n) {
        const ssize_t w = write(fd, c, n);
        if (w <= 0) return false;
        c += w;
        n -= std::size_t(w);
    }
    return true;
}
// The end of the pipe before n bytes counts as failure, which is how a child that died early shows
// up.
bool readAll(int fd, void* p, std::size_t n) {
    char* c = static_cast<char*>(p);
    while (n) {
        const ssize_t r = read(fd, c, n);
        if (r <= 0) return false;
        c += r;
        n -= std::size_t(r);
    }
    return true;
}
}  // namespace

// The child sends both counts, then the places, then each move with its path length ahead of its
// path; the parent must read in exactly that order. Raw bytes are enough because both sides are
// the same program with the same layouts.
bool ReachGraph::build(MainGame& level) {
    spots_.clear();
    edges_.clear();
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        auto bare = std::make_shared<MainGame>();
        bare->settings().mapWidth = level.settings().mapWidth;
        bare->settings().mapHeight = level.settings().mapHeight;
        bare->collision() = level.collision();
        const std::vector<SolidBox> boxes = level.collision().getSpecialItemList();
        // The lambda holds its own copy of the boxes, so the bare level sees the containers as
        // they stood at the fork.
        bare->collision().setSpecialItems([boxes](std::vector<SolidBox>& out) { out = boxes; });
        const double sx = level.getHero() ? level.getHero()->x : 0, sy = level.getHero() ? level.getHero()->y : 0;
        // Only the bare level runs from here on.
        rt::Runtime::get().stage().removeChildren();
        auto hero = std::make_shared<Tezrin>(bare.get());
        hero->setLives(3);
        LevelAccess::hero(*bare) = hero;
        bare->addChild(hero);
        HeroReach search(*bare, *hero, [&bare] {
            rt::Runtime::get().frame();
            bare->eFrame();
        });
        search.keepPaths(true);
        const auto start = search.settle(sx, sy);
        search.explore({start ? *start : Spot{sx, sy, {}}});
        const std::vector<Spot>& spots = search.found();
        const std::vector<Edge>& edges = search.edges();
        const std::size_t n = spots.size(), m = edges.size();
        bool ok = writeAll(fds[1], &n, sizeof n) && writeAll(fds[1], &m, sizeof m);
        for (const Spot& sp : spots) ok = ok && writeAll(fds[1], &sp, sizeof sp);
        for (const Edge& e : edges) {
            const std::size_t k = e.path.size();
            ok = ok && writeAll(fds[1], &e.from, sizeof e.from) && writeAll(fds[1], &e.to, sizeof e.to) &&
                writeAll(fds[1], &e.move, sizeof e.move) && writeAll(fds[1], &e.frames, sizeof e.frames) &&
                writeAll(fds[1], &k, sizeof k) && writeAll(fds[1], e.path.data(), k * sizeof(rt::Rect));
        }
        // Leaves without running the parent's exit handlers or destructors in the child; the exit
        // code tells whether everything was written.
        _exit(ok ? 0 : 1);
    }
    // With its own writing end open, the parent would never see the end of the pipe and would wait
    // forever on a child that died.
    close(fds[1]);
    std::size_t n = 0, m = 0;
    bool ok = readAll(fds[0], &n, sizeof n) && readAll(fds[0], &m, sizeof m);
    if (ok) {
        spots_.resize(n);
        for (Spot& sp : spots_) ok = ok && readAll(fds[0], &sp, sizeof sp);
        edges_.resize(ok ? m : 0);
        for (Edge& e : edges_) {
            std::size_t k = 0;
            ok = ok && readAll(fds[0], &e.from, sizeof e.from) && readAll(fds[0], &e.to, sizeof e.to) &&
                readAll(fds[0], &e.move, sizeof e.move) && readAll(fds[0], &e.frames, sizeof e.frames) &&
                readAll(fds[0], &k, sizeof k);
            // The length is checked before it sizes the path, so a garbled one cannot ask for a
            // huge allocation.
            if (!ok || k > MAX_PATH) {
                ok = false;
                break;
            }
            e.path.resize(k);
            ok = readAll(fds[0], e.path.data(), k * sizeof(rt::Rect));
        }
    }
    // Closed before the wait: a child still writing when the parent has given up then fails
    // instead of blocking on a full pipe, and the wait can end.
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        spots_.clear();
        edges_.clear();
        return false;
    }
    // Needs both lists complete. It also zeroes the added costs, so avoid() has to be called again
    // after a build.
    index();
    return true;
}

// Replaces the costs of the previous call. A move counts the extra once, however many boxes or
// frames of its path meet.
void ReachGraph::avoid(const std::vector<rt::Rect>& boxes, double frames) {
    extra_.assign(edges_.size(), 0);
    for (std::size_t i = 0; i < edges_.size(); ++i)
        for (const rt::Rect& p : edges_[i].path)
            for (const rt::Rect& b : boxes)
                if (p.intersects(b)) extra_[i] = frames;
}

void ReachGraph::block(std::size_t edge) {
    if (edge < penalty_.size() && penalty_[edge] == 0) {
        // This is 1e9 frames, still below FAR: a route through a blocked move is taken only when
        // nothing cheaper exists, but it remains a finite one.
        penalty_[edge] = FAR / 1000;
        ++blocked_;
    }
}

void ReachGraph::unblock() {
    penalty_.assign(edges_.size(), 0);
    blocked_ = 0;
}

void ReachGraph::index() {
    extra_.assign(edges_.size(), 0);
    unblock();
    out_.assign(spots_.size(), {});
    in_.assign(spots_.size(), {});
    cells_.clear();
    auto put = [&](const rt::Rect& b, std::size_t edge, int frame) {
        // A box from x 30 to 50 covers columns 0 and 1; floor keeps negative coordinates in their
        // own cells, where a plain cast would round them into cell 0.
        for (int cx = int(std::floor(b.x / CELL)); cx <= int(std::floor((b.x + b.width) / CELL)); ++cx)
            for (int cy = int(std::floor(b.y / CELL)); cy <= int(std::floor((b.y + b.height) / CELL)); ++cy) {
                auto& v = cells_[cellKey(cx, cy)];
                // One entry per edge and cell: its first frame there.
                if (v.empty() || v.back().edge != edge) v.push_back({edge, frame});
            }
    };
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        out_[edges_[i].from].push_back(i);
        in_[edges_[i].to].push_back(i);
        for (std::size_t f = 0; f < edges_[i].path.size(); ++f) put(edges_[i].path[f], i, int(f));
    }
    // Places are numbered after the moves: with 100 moves, place 7 is filed as 107.
    for (std::size_t s = 0; s < spots_.size(); ++s) put(spots_[s].box, edges_.size() + s, 0);
}

// Calls f with a place and the frames from there until the box is touched, 0 when standing there
// already touches it. The same place can come up several times with different frames, so callers
// keep the smallest.
template <class F>
void ReachGraph::touches(const rt::Rect& box, F&& f) const {
    for (int cx = int(std::floor(box.x / CELL)); cx <= int(std::floor((box.x + box.width) / CELL)); ++cx)
        for (int cy = int(std::floor(box.y / CELL)); cy <= int(std::floor((box.y + box.height) / CELL)); ++cy) {
            auto it = cells_.find(cellKey(cx, cy));
            if (it == cells_.end()) continue;
            for (const Touch& t : it->second) {
                if (t.edge >= edges_.size()) {
                    const std::size_t s = t.edge - edges_.size();
                    if (spots_[s].box.intersects(box)) f(s, 0);
                    continue;
                }
                const Edge& e = edges_[t.edge];
                // Earlier frames were not in this cell, so the scan can start at the filed one.
                for (std::size_t k = std::size_t(t.frame); k < e.path.size(); ++k)
                    if (e.path[k].intersects(box)) {
                        f(e.from, int(k) + 1);
                        break;
                    }
            }
        }
}

// Height counts double and more than 6 off rules a place out. With reach 14, a place 5 across and
// 4 up scores 13 and passes; a score equal to the reach does not.
std::optional<std::size_t> ReachGraph::spotAt(double x, double y, double reach) const {
    std::optional<std::size_t> best;
    double bestD = reach;
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const double dx = std::abs(spots_[i].x - x), dy = std::abs(spots_[i].y - y);
        if (dy > 6) continue;
        if (const double d = dx + 2 * dy; d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// One search backwards from the box, started from all places that touch it at once, gives the
// distance for every place together.
std::vector<double> ReachGraph::toward(const rt::Rect& box) const {
    std::vector<double> dist(spots_.size(), FAR);
    using Item = std::pair<double, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    touches(box, [&](std::size_t s, int frames) {
        if (frames < dist[s]) dist[s] = frames;
    });
    for (std::size_t s = 0; s < spots_.size(); ++s)
        if (dist[s] < FAR) q.push({dist[s], s});
    while (!q.empty()) {
        const auto [d, s] = q.top();
        q.pop();
        // The queue cannot lower an entry, so a place is pushed again when improved and its
        // outdated entries are dropped here.
        if (d > dist[s]) continue;
        for (std::size_t ei : in_[s]) {
            const Edge& e = edges_[ei];
            if (const double nd = d + e.frames + extra_[ei] + penalty_[ei]; nd < dist[e.from]) {
                dist[e.from] = nd;
                q.push({nd, e.from});
            }
        }
    }
    return dist;
}

// The same search run forwards along the outgoing moves; spot must be a valid index.
std::vector<double> ReachGraph::from(std::size_t spot) const {
    std::vector<double> dist(spots_.size(), FAR);
    using Item = std::pair<double, std::size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    dist[spot] = 0;
    q.push({0, spot});
    while (!q.empty()) {
        const auto [d, s] = q.top();
        q.pop();
        if (d > dist[s]) continue;
        for (std::size_t ei : out_[s]) {
            const Edge& e = edges_[ei];
            if (const double nd = d + e.frames + extra_[ei] + penalty_[ei]; nd < dist[e.to]) {
                dist[e.to] = nd;
                q.push({nd, e.to});
            }
        }
    }
    return dist;
}

// A place 120 frames away whose move touches the box on its tenth frame gives 130. The result
// stays FAR when no place that was reached touches it.
double ReachGraph::costTo(const std::vector<double>& fromDist, const rt::Rect& box) const {
    double best = FAR;
    touches(box, [&](std::size_t s, int frames) {
        if (fromDist[s] < FAR) best = std::min(best, fromDist[s] + frames);
    });
    return best;
}
