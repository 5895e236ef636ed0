#include "ReachGraph.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <queue>

#include "game/Tezrin.h"
#include "level/HitBox.h"
#include "level/MainGame.h"
#include "level/PlayerInput.h"
#include "runtime/Runtime.h"

namespace {
constexpr int MAX_FRAMES = 400;
constexpr double SPOT_W = 6, SPOT_H = 3;  // standing places closer than this count as one
constexpr double DT = 1.0 / 60;
constexpr double CELL = 32;

long long cellKey(int cx, int cy) { return (long long)cx * 1000003LL + cy; }

// The search itself, in the child: the same moves as the reach test.
struct Search {
    MainGame& level;
    Tezrin& hero;
    std::vector<ReachGraph::Spot>& spots;
    std::vector<ReachGraph::Edge>& edges;
    std::map<std::pair<int, int>, std::size_t> index;

    void frame() {
        rt::Runtime::get().frame();
        level.eFrame();
    }
    void place(double x, double y, bool airborne) {
        level.playerInput().steer(false, false, false);
        hero.x = hero.nextX = x;
        hero.y = hero.nextY = y;
        hero.setVtx(0);
        hero.setVt(0);
        if (airborne)
            hero.fall();
        else
            hero.landed(DT);
    }
    rt::Rect box() const {
        auto b = HitBox::of(hero);
        return b ? *b : rt::Rect{hero.x - 10, hero.y - 40, 20, 40};
    }
    std::optional<std::size_t> add(double x, double y) {
        const std::pair<int, int> k{int(std::lround(x / SPOT_W)), int(std::lround(y / SPOT_H))};
        if (auto it = index.find(k); it != index.end()) return it->second;
        place(x, y, false);
        spots.push_back({x, y, box()});
        index[k] = spots.size() - 1;
        return std::nullopt;
    }
    bool settle(double x, double y, double& sx, double& sy) {
        place(x, y, true);
        for (int f = 0; f < MAX_FRAMES; ++f) {
            frame();
            if (!hero.isOnAir() && f > 0) {
                sx = hero.x;
                sy = hero.y;
                return true;
            }
        }
        return false;
    }
    bool run(const ReachGraph::Spot& from, const ReachGraph::Move& m, ReachGraph::Edge& e) {
        place(from.x, from.y, false);
        e.path.clear();
        for (int f = 0; f < MAX_FRAMES; ++f) {
            const bool hold = f >= m.holdFrom && f < m.holdUntil;
            level.playerInput().steer(hold && m.dir < 0, hold && m.dir > 0, false);
            if (m.jump && f == m.jumpAt) hero.jump();
            frame();
            e.path.push_back(box());
            if (hero.y > level.mapHeight + 100) return false;
            if (!hero.isOnAir() && f + 1 >= m.minFrames) {
                e.frames = f + 1;
                return true;
            }
        }
        return false;
    }
    void explore(double sx, double sy) {
        std::deque<std::size_t> queue;
        add(sx, sy);
        queue.push_back(0);
        std::vector<ReachGraph::Move> moves;
        for (int d : {1, -1}) {
            moves.push_back({d, 0, 6, false, 6});
            for (int late : {0, 14, 28, 40}) moves.push_back({d, late, MAX_FRAMES, true, 3});
            moves.push_back({d, 0, 22, true, 3});
            // A run-up first: the only way over a fire wider than a jump from a standstill.
            for (int runUp : {10, 20}) moves.push_back({d, 0, MAX_FRAMES, true, runUp + 3, runUp});
        }
        moves.push_back({1, 0, 0, true, 3});
        while (!queue.empty()) {
            const std::size_t s = queue.front();
            queue.pop_front();
            for (const auto& m : moves) {
                ReachGraph::Edge e;
                e.from = s;
                e.move = m;
                const ReachGraph::Spot from = spots[s];
                if (!run(from, m, e)) continue;
                const double tx = hero.x, ty = hero.y;
                if (auto known = add(tx, ty)) {
                    e.to = *known;
                } else {
                    e.to = spots.size() - 1;
                    queue.push_back(e.to);
                }
                if (e.to != s) edges.push_back(std::move(e));
            }
        }
    }
};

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

bool ReachGraph::build(MainGame& level) {
    spots_.clear();
    edges_.clear();
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        auto bare = std::make_shared<MainGame>();
        bare->mapWidth = level.mapWidth;
        bare->mapHeight = level.mapHeight;
        bare->collision() = level.collision();
        const std::vector<SolidBox> boxes = level.collision().getSpecialItemList();
        bare->collision().setSpecialItems([boxes](std::vector<SolidBox>& out) { out = boxes; });
        const double sx = level.hero ? level.hero->x : 0, sy = level.hero ? level.hero->y : 0;
        // Only the bare level runs from here on.
        rt::Runtime::get().stage().removeChildren();
        auto hero = std::make_shared<Tezrin>(bare.get());
        hero->setLives(3);
        bare->hero = hero;
        bare->addChild(hero);
        std::vector<Spot> spots;
        std::vector<Edge> edges;
        Search s{*bare, *hero, spots, edges, {}};
        double x = sx, y = sy;
        s.settle(sx, sy, x, y);
        s.explore(x, y);
        const std::size_t n = spots.size(), m = edges.size();
        bool ok = writeAll(fds[1], &n, sizeof n) && writeAll(fds[1], &m, sizeof m);
        for (const Spot& sp : spots) ok = ok && writeAll(fds[1], &sp, sizeof sp);
        for (const Edge& e : edges) {
            const std::size_t k = e.path.size();
            ok = ok && writeAll(fds[1], &e.from, sizeof e.from) && writeAll(fds[1], &e.to, sizeof e.to) &&
                writeAll(fds[1], &e.move, sizeof e.move) && writeAll(fds[1], &e.frames, sizeof e.frames) &&
                writeAll(fds[1], &k, sizeof k) && writeAll(fds[1], e.path.data(), k * sizeof(rt::Rect));
        }
        _exit(ok ? 0 : 1);
    }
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
            if (!ok || k > 10000) {
                ok = false;
                break;
            }
            e.path.resize(k);
            ok = readAll(fds[0], e.path.data(), k * sizeof(rt::Rect));
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        spots_.clear();
        edges_.clear();
        return false;
    }
    index();
    return true;
}

void ReachGraph::avoid(const std::vector<rt::Rect>& boxes, double frames) {
    extra_.assign(edges_.size(), 0);
    for (std::size_t i = 0; i < edges_.size(); ++i)
        for (const rt::Rect& p : edges_[i].path)
            for (const rt::Rect& b : boxes)
                if (p.intersects(b)) extra_[i] = frames;
}

void ReachGraph::block(std::size_t edge) {
    if (edge < penalty_.size() && penalty_[edge] == 0) {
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
    for (std::size_t s = 0; s < spots_.size(); ++s) put(spots_[s].box, edges_.size() + s, 0);
}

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
                for (std::size_t k = std::size_t(t.frame); k < e.path.size(); ++k)
                    if (e.path[k].intersects(box)) {
                        f(e.from, int(k) + 1);
                        break;
                    }
            }
        }
}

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

double ReachGraph::costTo(const std::vector<double>& fromDist, const rt::Rect& box) const {
    double best = FAR;
    touches(box, [&](std::size_t s, int frames) {
        if (fromDist[s] < FAR) best = std::min(best, fromDist[s] + frames);
    });
    return best;
}
