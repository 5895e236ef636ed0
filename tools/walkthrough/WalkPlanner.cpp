#include "WalkPlanner.h"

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

namespace {
constexpr int CHUNK = 14;
constexpr double VISIT_CELL = 32;
constexpr int GIVE_UP_CHUNKS = 45;
constexpr double LOW_HEALTH = 3;
constexpr int SKIP_CHUNKS = 200;
constexpr int STALL_CHUNKS = 150;  // no coin, kill or item for this long: go somewhere else
constexpr int WANDER_CHUNKS = 60;
constexpr double CONTAINER_DETOUR = 400;
constexpr int CHECKPOINT_CHUNKS = 100;  // about 1400 frames
constexpr long long BACK_FRAMES = 1000;  // a death goes back at least this far
constexpr int CAUTIOUS_CHUNKS = 400;
constexpr int MAX_RESUMES = 60;
constexpr std::size_t MAX_CHECKPOINTS = 12;
constexpr double JITTER = 40;
constexpr int PACK = 3;  // goblins this many within PACK_REACH of a place make it a pack's
constexpr double PACK_REACH = 150;
constexpr double PACK_DETOUR = 1500;  // the most a choice is shaken by after going back
constexpr double ENEMY_DETOUR =
    250;  // a goblin is chased before a coin this much nearer  // no nearer to a coin for this long: try another one

constexpr double PX_PER_FRAME = 3;  // graph frames in the field's units

bool isCoin(const GameItem& it) { return it.role() == GameItem::Role::Coin || it.role() == GameItem::Role::BlueCoin; }

template <class T>
rt::Rect boxOf(const T& obj) {
    if (auto b = HitBox::of(obj)) return *b;
    return {obj.x - 10, obj.y - 30, 20, 30};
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
}  // namespace

namespace {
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
double childValue(pid_t pid, int fd, double none) {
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
bool feedLine(WalkRunner& r, const std::string& line, long long shift, std::string& command) {
    long long at = 0;
    int used = 0;
    if (std::sscanf(line.c_str(), "at %lld %n", &at, &used) != 1 || used <= 0) return false;
    while (r.nextFrame() < at + shift && !r.stopped()) r.frame();
    command = line.substr(std::size_t(used));
    r.input(command);
    return true;
}

long long lineFrame(const std::string& line) {
    long long at = -1;
    return std::sscanf(line.c_str(), "at %lld", &at) == 1 ? at : -1;
}
}  // namespace

void WalkPlanner::tap(const std::string& key) { runner_.input("tap " + key); }

double WalkPlanner::jitter(std::size_t k) const {
    if (chunks_ >= cautiousUntil_) return 0;
    std::uint64_t h = wanderSeed_ ^ (std::uint64_t(chunks_) * 0x9E3779B97F4A7C15ULL) ^ (std::uint64_t(k) << 32);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return JITTER * double(h % 1000) / 1000;
}

void WalkPlanner::hold(int dir) {
    static const char* names[] = {"Left", "", "Right"};
    if (heldDir_ == dir) return;
    if (heldDir_) runner_.input(std::string("release ") + names[heldDir_ + 1]);
    if (dir) runner_.input(std::string("press ") + names[dir + 1]);
    heldDir_ = dir;
}

void WalkPlanner::wait(int frames) {
    for (int i = 0; i < frames; ++i) runner_.frame();
}

void WalkPlanner::apply(const Move& m, int frames, bool throwStone) {
    for (int f = 0; f < frames; ++f) {
        if (f == 0) hold(m.dir);
        if (throwStone && f == 2) tap("X");
        if (throwStone && f == 8 && fireAt_) tap("C");
        if (f == m.jumpAt) tap("Z");
        runner_.frame();
    }
}

int WalkPlanner::applyEdge(const ReachGraph::Move& m, bool throwStone) {
    int f = 0;
    for (; f < 400; ++f) {
        hold(f >= m.holdFrom && f < m.holdUntil ? m.dir : 0);
        if (throwStone && f == 2) tap("X");
        if (throwStone && f == 8 && fireAt_) tap("C");
        if (m.jump && f == m.jumpAt) tap("Z");
        runner_.frame();
        MainGame* l = runner_.level();
        if (!l || !l->hero || l->lifecycle().state() != LevelLifecycle::PLAYING) return f + 1;
        if (!l->hero->isOnAir() && f + 1 >= m.minFrames) return f + 1;
    }
    return f;
}

int WalkPlanner::settle() {
    int f = 0;
    for (; f < 30; ++f) {
        MainGame* l = runner_.level();
        if (!l || !l->hero || l->lifecycle().state() != LevelLifecycle::PLAYING) break;
        if (!l->hero->isOnAir() && l->hero->getVtx() == 0) break;
        hold(0);
        runner_.frame();
    }
    return f;
}

bool WalkPlanner::followGraph(MainGame& L, bool stone) {
    if (graph_.empty() || aim_.empty() || L.hero->isOnAir()) return false;
    const auto here = graph_.spotAt(L.hero->x, L.hero->y, 4);
    if (!here || aim_[*here] >= ReachGraph::FAR) return false;
    struct Cand {
        double planned;
        std::size_t edge;
    };
    std::vector<Cand> cands;
    for (std::size_t ei : graph_.movesFrom(*here)) {
        const auto& e = graph_.edges()[ei];
        double c = aim_[e.to] + e.frames;
        for (std::size_t k = 0; k < e.path.size(); ++k)
            if (e.path[k].intersects(target_.box)) {
                c = double(k + 1);
                break;
            }
        if (c < ReachGraph::FAR) cands.push_back({c, ei});
    }
    if (cands.empty()) return false;
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.planned < b.planned; });
    if (cands.size() > 10) cands.resize(10);
    const double c0 = std::min<double>(L.hero->getCoins(), L.numCoinsToGetKey), h0 = L.hero->getHealth();
    const int l0 = L.hero->getLives();
    const std::size_t i0 = L.hero->heldItems().size();
    const int e0 = Enemy::count;
    const bool hunting = target_.kind == Target::Kind::Enemy;
    struct Child {
        pid_t pid;
        int fd;
        std::size_t edge;
    };
    std::vector<Child> running;
    double best = -1e18;
    long bestEdge = -1;
    bool blockedNow = false;
    auto reap = [&](Child& c) {
        double v = childValue(c.pid, c.fd, -1e18);
        v += jitter(c.edge);
        if (std::getenv("TEZRIN_WALK_DEBUG")) {
            const auto& e = graph_.edges()[c.edge];
            std::fprintf(stderr,
                         "  follow %lld: edge to %.0f,%.0f (dir %d jump %d hold %d-%d) planned %.0f+%d got %.1f\n",
                         runner_.nextFrame(), graph_.spot(e.to).x, graph_.spot(e.to).y, e.move.dir, int(e.move.jump),
                         e.move.holdFrom, e.move.holdUntil, aim_[e.to], e.frames, v);
        }
        if (v <= -1e8) {
            graph_.block(c.edge);
            blockedNow = true;
        }
        if (v > best) {
            best = v;
            bestEdge = long(c.edge);
        }
    };
    if (chunks_ - lastUnblock_ > 300) {
        // A goblin that made a move fatal may have gone; a fire has not, and is found again.
        lastUnblock_ = chunks_;
        if (graph_.blockedCount()) {
            graph_.unblock();
            aim_ = graph_.toward(target_.box);
        }
    }
    std::fflush(nullptr);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "follow %lld: at %.1f,%.1f spot %.0f,%.0f aim %.0f, %zu moves\n", runner_.nextFrame(),
                     L.hero->x, L.hero->y, graph_.spot(*here).x, graph_.spot(*here).y, aim_[*here], cands.size());
    for (const Cand& cand : cands) {
        const bool started = forkInTurn(
            running, s_.jobs, reap,
            [&] {
                int elapsed = applyEdge(graph_.edges()[cand.edge].move, stone);
                elapsed += settle();
                double v = -1e9;
                if (MainGame* l = runner_.level(); l && l->hero) {
                    if (l->lifecycle().state() == LevelLifecycle::COMPLETED) {
                        v = 1e9;
                    } else if (l->lifecycle().state() != LevelLifecycle::DYING && l->hero->getLives() >= l0) {
                        // A note that opened on the way (state "reading") is closed by the main loop.
                        const double coins = std::min<double>(l->hero->getCoins(), l->numCoinsToGetKey) - c0;
                        const double items = double(l->hero->heldItems().size() - i0);
                        const double kills = double(e0 - Enemy::count);
                        // Where he came to rest: frames from there to the target along the graph.
                        double left = distance(*l) / PX_PER_FRAME;
                        if ((target_.kind == Target::Kind::Coin && coins > 0) || items > 0 || (hunting && kills > 0))
                            left = 0;
                        v = -(elapsed + left) + 150 * coins + 2000 * items + 100 * kills -
                            60 * (h0 - l->hero->getHealth());
                    }
                }
                if (std::getenv("TEZRIN_WALK_DEBUG") && v <= -1e8) {
                    MainGame* l = runner_.level();
                    std::fprintf(stderr, "    fatal: %s, lives %d of %d, at %.0f,%.0f\n",
                                 l ? l->lifecycle().state().c_str() : "no level",
                                 l && l->hero ? l->hero->getLives() : -1, l0, l && l->hero ? l->hero->x : 0,
                                 l && l->hero ? l->hero->y : 0);
                }
                return v;
            },
            Child{0, -1, cand.edge});
        if (!started) return false;
    }
    for (auto& c : running) reap(c);
    if (blockedNow) aim_ = graph_.toward(target_.box);
    // A move that kept to the plan (its frames plus what is left no worse than the plan said, give
    // or take the coming to rest) is taken; otherwise something is in the way (a goblin, a fire)
    // and the short moves decide.
    if (bestEdge < 0 || best < -aim_[*here] - 25) {
        // On the graph with a way planned, yet no move of it works out, again and again: the target
        // is not where the graph can touch it (a coin stuck in a wall) or something always stands in
        // the way; it is given up on for a while like one not neared.
        if (++missedPlan_ > 24 && !target_.neededToFinish()) {
            missedPlan_ = 0;
            sinceBetter_ = GIVE_UP_CHUNKS + 1;
        }
        return false;
    }
    missedPlan_ = 0;
    applyEdge(graph_.edges()[std::size_t(bestEdge)].move, stone);
    settle();
    return true;
}

double WalkPlanner::distance(MainGame& L) {
    double hx, hy;
    heroCentre(L, hx, hy);
    double fd = field_->at(hx, hy);
    if (!std::isfinite(fd)) fd = 1e5;
    if (!aim_.empty())
        if (auto s = graph_.spotAt(L.hero->x, L.hero->y, 14); s && aim_[*s] < ReachGraph::FAR)
            return PX_PER_FRAME * aim_[*s] + std::abs(graph_.spot(*s).x - L.hero->x);
    // Beside the graph (on a lift, in a jump's way): as far as the best place near him, and a little
    // more, so that leaving the graph never looks like a short cut.
    if (!aim_.empty()) {
        double best = ReachGraph::FAR;
        for (std::size_t i = 0; i < graph_.spotCount(); ++i) {
            const double dd = std::hypot(graph_.spot(i).x - L.hero->x, graph_.spot(i).y - L.hero->y);
            if (dd < 150 && aim_[i] < ReachGraph::FAR) best = std::min(best, PX_PER_FRAME * aim_[i] + 2 * dd + 100);
        }
        if (best < ReachGraph::FAR) return best;
    }
    // Off the graph: the distance through free space, and a little worse than any place on it.
    return fd + 200;
}

void WalkPlanner::avoidTraps(MainGame& L) {
    // A fire that always burns kills at a touch (its damage is more than all his health): any way
    // round it is better, however long.
    std::vector<rt::Rect> boxes;
    for (const auto& t : L.traps)
        if (t && !dynamic_cast<const Fire2*>(t.get()))
            if (auto b = HitBox::of(*t)) boxes.push_back(*b);
    graph_.avoid(boxes, 1e6);
}

bool WalkPlanner::skippedAt(double x, double y) const {
    auto it = skipped_.find({int(x), int(y)});
    if (it == skipped_.end()) return false;
    // Each time a place is given up on again it rests longer: a coin stuck in a wall stays out of
    // the way, while one behind a goblin gets its turn again.
    const auto n = skipCount_.find(it->first);
    const int times = n == skipCount_.end() ? 1 : n->second;
    return chunks_ - it->second < SKIP_CHUNKS << std::min(times - 1, 5);
}

void WalkPlanner::heroCentre(MainGame& L, double& x, double& y) const { centreOf(*L.hero, x, y); }

bool WalkPlanner::enemyNear(MainGame& L) {
    fireAt_ = false;
    for (const auto& e : L.enemies)
        if (std::abs(e->x - L.hero->x) < 160 && std::abs(e->y - L.hero->y) < 50 && L.hero->getFireBalls() > 0)
            fireAt_ = true;
    for (const auto& e : L.enemies) {
        const double dx = e->x - L.hero->x, dy = e->y - L.hero->y;
        if (std::abs(dx) < 260 && std::abs(dy) < 70) return true;
    }
    // Drums and crates open to stones too, and their coins count while the key needs them.
    if (L.hero->getCoins() < L.numCoinsToGetKey)
        for (const auto& c : L.specialItems)
            if (std::abs(c->x - L.hero->x) < 200 && std::abs(c->y - L.hero->y) < 60) return true;
    return false;
}

int WalkPlanner::crowdAt(MainGame& L, double x, double y) const {
    int n = 0;
    for (const auto& e : L.enemies)
        if (std::abs(e->x - x) < PACK_REACH && std::abs(e->y - y) < 80) ++n;
    return n;
}

bool WalkPlanner::chooseTarget(MainGame& L, Target& t) {
    HeroBody& h = *L.hero;
    double hx, hy;
    heroCentre(L, hx, hy);
    // Nothing gained for a long while (the targets near him all out of reach from here, or a
    // goblin below a ledge he keeps hunting): a walk to somewhere else on the graph shakes it up.
    const long long progress = h.getCoins() * 1000LL + Enemy::count * 10LL + long(h.heldItems().size());
    if (progress != lastGain_) {
        lastGain_ = progress;
        gainChunk_ = chunks_;
    }
    if (chunks_ < wanderUntil_ && target_.kind == Target::Kind::Wander) {
        t = target_;
        return true;
    }
    if (chunks_ - gainChunk_ > STALL_CHUNKS && !graph_.empty()) {
        gainChunk_ = chunks_;
        // The graph was explored with the containers where they stood then; one broken or pushed
        // since opens or closes ways, so it is explored again from here first.
        if (!L.hero->isOnAir() && graph_.build(L)) {
            avoidTraps(L);
            aim_ = graph_.toward(target_.box);
            lastBuild_ = chunks_;
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: explored again from %.0f,%.0f: %zu standing places\n",
                             runner_.nextFrame(), h.x, h.y, graph_.spotCount());
        }
        const auto here = graph_.spotAt(h.x, h.y, 60);
        const std::vector<double> gd = here ? graph_.from(*here) : std::vector<double>();
        std::vector<std::size_t> far;
        for (std::size_t i = 0; i < graph_.spotCount(); ++i)
            if (!gd.empty() && gd[i] < 1e5 && std::hypot(graph_.spot(i).x - h.x, graph_.spot(i).y - h.y) > 400)
                far.push_back(i);
        if (!far.empty()) {
            wanderSeed_ = wanderSeed_ * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto& sp = graph_.spot(far[std::size_t(wanderSeed_ >> 33) % far.size()]);
            t = {sp.x, sp.y - 20, Target::Kind::Wander, sp.box};
            wanderUntil_ = chunks_ + WANDER_CHUNKS;
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: nothing gained for a while; off to %.0f,%.0f\n", runner_.nextFrame(),
                             sp.x, sp.y);
            return true;
        }
    }
    auto pick = [&](GameItem::Role role, Target::Kind kind) {
        for (const auto& it : L.items)
            if (it->role() == role) {
                t.kind = kind;
                centreOf(*it, t.x, t.y);
                t.box = boxOf(*it);
                return true;
            }
        return false;
    };
    if (h.getHealth() <= LOW_HEALTH) {
        // Low on health: a heart first, if one is there.
        const auto d = field_->from(hx, hy);
        double best = DistanceField::FAR;
        for (const auto& it : L.items)
            if (it->role() == GameItem::Role::Heart) {
                double x, y;
                centreOf(*it, x, y);
                if (skippedAt(x, y)) continue;
                if (const double dd = field_->in(d, x, y); dd < best) {
                    best = dd;
                    t = {x, y, Target::Kind::Heart, boxOf(*it)};
                }
            }
        if (best != DistanceField::FAR) return true;
    }
    if (h.getCoins() < L.numCoinsToGetKey && !h.hasItem("ExitKey")) {
        // Keep the coin being fetched while it is there, so two coins at the same distance do not
        // take turns.
        if (target_.kind == Target::Kind::Coin) {
            for (const auto& it : L.items) {
                double x, y;
                centreOf(*it, x, y);
                if (isCoin(*it) && std::hypot(x - target_.x, y - target_.y) < 3) {
                    t = target_;
                    return true;
                }
            }
        }
        const auto d = field_->from(hx, hy);
        const auto here = graph_.empty() ? std::nullopt : graph_.spotAt(h.x, h.y, 60);
        const std::vector<double> gd = here ? graph_.from(*here) : std::vector<double>();
        double best = DistanceField::FAR;
        auto consider = [&](double x, double y, const rt::Rect& box, Target::Kind what, double detour = 0) {
            if (skippedAt(x, y)) return;
            // Along the moves he can make where the graph knows a way; through free space otherwise.
            double dd = gd.empty() ? ReachGraph::FAR : PX_PER_FRAME * graph_.costTo(gd, box);
            if (dd >= ReachGraph::FAR) dd = field_->in(d, x, y) + 400;
            dd += detour;
            if (dd < best) {
                best = dd;
                t = {x, y, what, box};
            }
        };
        for (const auto& it : L.items)
            if (isCoin(*it)) {
                double x, y;
                centreOf(*it, x, y);
                consider(x, y, boxOf(*it), Target::Kind::Coin, PACK_DETOUR * double(crowdAt(L, x, y) >= PACK));
            }
        // Goblins leave coins behind: one close by is worth more than a coin far away. Low on
        // health, lately given up on, or just after a death, he leaves them alone while there are
        // coins to fetch; with none left they are the only source.
        if ((chunks_ >= noChaseUntil_ && chunks_ >= cautiousUntil_ && h.getHealth() > LOW_HEALTH) ||
            best == DistanceField::FAR)
            for (const auto& e : L.enemies)
                // A goblin in a pack is fought last: three at once take more health than he has.
                consider(e->x, e->y - 20, rt::Rect{e->x - 60, e->y - 50, 120, 50}, Target::Kind::Enemy,
                         ENEMY_DETOUR + PACK_DETOUR * double(crowdAt(L, e->x, e->y) >= PACK));
        // Containers hold coins too: worth the stones once nothing nearer is left.
        for (const auto& c : L.specialItems)
            consider(c->x, c->y - 20, rt::Rect{c->x - 30, c->y - 40, 60, 40}, Target::Kind::Container,
                     CONTAINER_DETOUR);
        return best != DistanceField::FAR;
    }
    if (!h.hasItem("ExitKey")) return pick(GameItem::Role::ExitKey, Target::Kind::ExitKey);
    if (!h.hasItem("Lamp")) return pick(GameItem::Role::Lamp, Target::Kind::Lamp);
    if (!L.door) return false;
    t.kind = Target::Kind::Door;
    centreOf(*L.door, t.x, t.y);
    t.box = boxOf(*L.door);
    return true;
}

double WalkPlanner::score(MainGame& L, double startCoins, double startHealth, int startLives, std::size_t startItems) {
    if (!L.hero || L.lifecycle().state() == LevelLifecycle::DYING || L.hero->getLives() < startLives) return -1e9;
    if (L.lifecycle().state() == LevelLifecycle::COMPLETED) return 1e9;
    double hx, hy;
    heroCentre(L, hx, hy);
    const double d = distance(L);
    const int cell = int(hx / VISIT_CELL) + int(hy / VISIT_CELL) * 1000;
    const double seen = cell >= 0 && cell < int(visits_.size()) ? visits_[cell] : 0;
    // A burn on the way through a fire is worth taking while he has health to spare.
    const double hurt = L.hero->getHealth() > LOW_HEALTH + 1 ? 40 : 150;
    // Coins count only while the key still needs them.
    const double coins =
        std::min<double>(L.hero->getCoins(), L.numCoinsToGetKey) - std::min<double>(startCoins, L.numCoinsToGetKey);
    const double kills = L.hero->getCoins() < L.numCoinsToGetKey ? double(startEnemies_) - double(Enemy::count) : 0;
    return -d + 500 * coins + 150 * kills + 5000 * double(L.hero->heldItems().size() - startItems) -
        hurt * (startHealth - L.hero->getHealth()) - 12 * seen;
}

bool WalkPlanner::playChunk() {
    MainGame& L = *runner_.level();
    if (fieldLevel_ != L.levelName()) {
        field_ = std::make_unique<DistanceField>(L.mapWidth, L.mapHeight,
                                                 [&L](double x, double y) { return L.isEmptyPoint(x, y); });
        fieldLevel_ = L.levelName();
        // A key held when the last level ended is not held in this one: the level starts with
        // every key up, and the planner must press it again.
        hold(0);
        visits_.assign(1000 * 1000, 0);
        if (!graph_.build(L) && s_.verbose) std::fprintf(stderr, "no reach graph for %s\n", L.levelName().c_str());
        avoidTraps(L);
        if (s_.verbose)
            std::fprintf(stderr, "%s: %zu standing places, %zu moves\n", L.levelName().c_str(), graph_.spotCount(),
                         graph_.edgeCount());
        aim_.clear();
        skipped_.clear();
        target_ = {};
    }
    ++chunks_;
    if (s_.verbose && runner_.nextFrame() - lastProgress_ >= 600) {
        lastProgress_ = runner_.nextFrame();
        std::fprintf(stderr, "frame %lld: hero at %.0f,%.0f, coins %d, after the %s at %.0f,%.0f\n",
                     runner_.nextFrame(), L.hero->x, L.hero->y, L.hero->getCoins(), target_.name(), target_.x,
                     target_.y);
        if (!s_.progressPath.empty())
            if (std::FILE* f = std::fopen(s_.progressPath.c_str(), "w")) {
                std::fputs(runner_.script().c_str(), f);
                std::fclose(f);
            }
    }
    Target t;
    if (!chooseTarget(L, t)) {
        apply({0, -1}, CHUNK, enemyNear(L));  // the key may still be on its way
        return true;
    }
    if (t.kind != target_.kind || std::hypot(t.x - target_.x, t.y - target_.y) > 2) {
        const Target::Kind previous = t.kind == Target::Kind::Enemy ? target_.kind : Target::Kind::None;
        field_->aim(t.x, t.y);
        aim_ = graph_.empty() ? std::vector<double>() : graph_.toward(t.box);
        target_ = t;
        bestDist_ = 1e18;
        sinceBetter_ = 0;
        if (s_.verbose && t.kind != previous)
            std::fprintf(stderr, "frame %lld: %s at %.0f,%.0f (coins %d, %.0f away)\n", runner_.nextFrame(), t.name(),
                         t.x, t.y, L.hero->getCoins(), distance(L));
    }
    static const std::vector<Move> moves = {{1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 0}, {1, 7}, {-1, 7}, {0, -1}};
    const bool stone = enemyNear(L);
    if (followGraph(L, stone)) {
        afterMove();
        return true;
    }
    if (t.kind == Target::Kind::Enemy && ++chaseChunks_ > GIVE_UP_CHUNKS) {
        // A goblin he cannot catch: gather coins for a while instead.
        chaseChunks_ = 0;
        noChaseUntil_ = chunks_ + 2 * GIVE_UP_CHUNKS;
    }
    const double c0 = L.hero->getCoins(), h0 = L.hero->getHealth();
    const int l0 = L.hero->getLives();
    const std::size_t i0 = L.hero->heldItems().size();
    startEnemies_ = Enemy::count;
    struct Child {
        pid_t pid;
        int fd;
        std::size_t a, b;
        long edge;  // a move of the reach graph instead of a and b; -1 none
    };
    // Standing on a place of the reach graph: its moves from there are candidates too.
    std::vector<long> edgeMoves;
    if (!graph_.empty() && !L.hero->isOnAir())
        if (auto s = graph_.spotAt(L.hero->x, L.hero->y, 4))
            for (std::size_t e : graph_.movesFrom(*s)) edgeMoves.push_back(long(e));
    std::vector<Child> running;
    double heroX, heroY;
    heroCentre(L, heroX, heroY);
    double best = -1e18;
    std::size_t bestA = 0;
    long bestEdge = -1;
    auto reap = [&](Child& c) {
        double v = childValue(c.pid, c.fd, -1e18);
        v += jitter(c.edge >= 0 ? std::size_t(c.edge) : c.a * 8 + c.b);
        if (std::getenv("TEZRIN_WALK_DEBUG"))
            std::fprintf(stderr, "  %lld %zu/%zu: %.1f\n", runner_.nextFrame(), c.a, c.b, v);
        // Stuck short of a target he cannot skip: head its way whatever it costs short of a life.
        const int dir = c.edge >= 0 ? graph_.edges()[std::size_t(c.edge)].move.dir : moves[c.a].dir;
        if (sinceBetter_ > GIVE_UP_CHUNKS && v > -1e8 && dir == (target_.x < heroX ? -1 : 1))
            v += 200 + 10 * (sinceBetter_ - GIVE_UP_CHUNKS);
        if (v > best) {
            best = v;
            bestA = c.a;
            bestEdge = c.edge;
        }
    };
    std::fflush(nullptr);
    std::vector<Child> todo;
    for (std::size_t a = 0; a < moves.size(); ++a)
        for (std::size_t b = 0; b < moves.size(); ++b) todo.push_back({0, 0, a, b, -1});
    for (long e : edgeMoves) todo.push_back({0, 0, 0, 0, e});
    for (const Child& cand : todo) {
        const std::size_t a = cand.a, b = cand.b;
        const bool started = forkInTurn(
            running, s_.jobs, reap,
            [&] {
                int elapsed = cand.edge >= 0 ? applyEdge(graph_.edges()[std::size_t(cand.edge)].move, stone)
                                             : (apply(moves[a], CHUNK, stone), CHUNK);
                double v = -1e9;
                if (MainGame* l = runner_.level()) {
                    // What the first move gains counts a little extra, or waiting and then jumping
                    // would always look as good as jumping now.
                    const double early = l->hero ? 200 *
                                (std::min<double>(l->hero->getCoins(), l->numCoinsToGetKey) -
                                 std::min<double>(c0, l->numCoinsToGetKey)) +
                            2000 * double(l->hero->heldItems().size() - i0)
                                                 : 0;
                    // A move that ends the level wins at once; otherwise look one move further.
                    if (cand.edge < 0 && l->lifecycle().state() != LevelLifecycle::COMPLETED) {
                        apply(moves[b], CHUNK, false);
                        elapsed += CHUNK;
                    }
                    // Judged where he lands, not at the top of a jump.
                    for (int k = 0; k < 4; ++k) {
                        MainGame* l1 = runner_.level();
                        if (!l1 || !l1->hero || !l1->hero->isOnAir() ||
                            l1->lifecycle().state() != LevelLifecycle::PLAYING)
                            break;
                        apply({0, -1}, CHUNK / 2, false);
                        elapsed += CHUNK / 2;
                    }
                    // Time spent counts a little, so a short sure move is not worse than a long one.
                    if (MainGame* l2 = runner_.level())
                        v = score(*l2, c0, h0, l0, i0) + early - 0.5 * PX_PER_FRAME * elapsed;
                    else
                        v = 1e9;
                }
                if (std::getenv("TEZRIN_WALK_DEBUG") && runner_.level() && runner_.level()->hero)
                    std::fprintf(stderr, "  child %zu/%zu ends at %.1f,%.1f %s d=%.1f v=%.1f\n", a, b,
                                 runner_.level()->hero->x, runner_.level()->hero->y,
                                 runner_.level()->lifecycle().state().c_str(),
                                 field_->at(runner_.level()->hero->x, runner_.level()->hero->y - 20), v);
                return v;
            },
            cand);
        if (!started) return false;
    }
    for (auto& c : running) reap(c);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "decide %lld: move %zu (%.1f)\n", runner_.nextFrame(), bestA, best);
    if (bestEdge >= 0)
        applyEdge(graph_.edges()[std::size_t(bestEdge)].move, stone);
    else
        apply(moves[bestA], CHUNK, stone);
    afterMove();
    return true;
}

void WalkPlanner::afterMove() {
    if (MainGame* l = runner_.level(); l && l->hero) {
        double hx, hy;
        heroCentre(*l, hx, hy);
        const int cell = int(hx / VISIT_CELL) + int(hy / VISIT_CELL) * 1000;
        if (cell >= 0 && cell < int(visits_.size())) ++visits_[cell];
        // Somewhere the graph never got to (knocked or carried off it): explore again from here.
        if (!graph_.empty() && !l->hero->isOnAir() && !graph_.spotAt(l->hero->x, l->hero->y, 14))
            ++offGraph_;
        else
            offGraph_ = 0;
        if (offGraph_ > 8 && chunks_ - lastBuild_ > 100) {
            lastBuild_ = chunks_;
            offGraph_ = 0;
            graph_.build(*l);
            avoidTraps(*l);
            aim_ = graph_.empty() ? std::vector<double>() : graph_.toward(target_.box);
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: explored again from %.0f,%.0f: %zu standing places\n",
                             runner_.nextFrame(), l->hero->x, l->hero->y, graph_.spotCount());
        }
        const double d = distance(*l);
        if (Enemy::count < startEnemies_) chaseChunks_ = 0;
        if (d < bestDist_ - 4) {
            bestDist_ = d;
            sinceBetter_ = 0;
        } else if (++sinceBetter_ > GIVE_UP_CHUNKS && !target_.neededToFinish() &&
                   target_.kind != Target::Kind::Enemy) {
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: gave up on the %s at %.0f,%.0f\n", runner_.nextFrame(),
                             target_.name(), target_.x, target_.y);
            skipped_[{int(target_.x), int(target_.y)}] = chunks_;
            ++skipCount_[{int(target_.x), int(target_.y)}];
            target_ = {};
        }
    }
}

void WalkPlanner::checkpoint() {
    // The saved data as it is now goes with the checkpoint: what the game wrote after it (a death
    // writes the level's time) must not be there when play goes on from it.
    const std::string saved =
        s_.dataDir + ".checkpoint" + std::to_string(checkpoints_.size()) + "-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::remove_all(saved, ec);
    std::filesystem::copy(s_.dataDir, saved, std::filesystem::copy_options::recursive, ec);
    int fds[2];
    if (pipe(fds) != 0) return;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        // The checkpoint waits, a copy of the whole planner at this frame, until the play after it
        // ends in a death and wakes it; it goes away unwoken when that play is done.
        close(fds[1]);
        int deaths = 0;  // every death so far, along all the lines of play tried
        const bool woken = read(fds[0], &deaths, sizeof deaths) == sizeof deaths;
        close(fds[0]);
        if (!woken) {
            std::filesystem::remove_all(saved, ec);
            _exit(0);
        }
        std::filesystem::remove_all(s_.dataDir, ec);
        std::filesystem::rename(saved, s_.dataDir, ec);
        resumes_ = deaths;
        // Played differently from here on: goblins left alone for a while, another wander, and
        // the choices shaken a little, or the same line of play would die the same way.
        cautiousUntil_ = chunks_ + CAUTIOUS_CHUNKS;
        wanderSeed_ += std::uint64_t(resumes_) * 7919;
        if (s_.verbose)
            std::fprintf(stderr, "frame %lld: went back here (%d), more careful now\n", runner_.nextFrame(), resumes_);
        return;
    }
    close(fds[0]);
    checkpoints_.push_back({pid, fds[1], runner_.nextFrame(), saved});
    // Each waiting copy holds memory; going back further than the oldest few is never worth it.
    if (checkpoints_.size() > MAX_CHECKPOINTS) {
        close(checkpoints_.front().fd);
        checkpoints_.erase(checkpoints_.begin());
    }
}

void WalkPlanner::resumeEarlier() {
    while (!checkpoints_.empty()) {
        const Checkpoint c = checkpoints_.back();
        checkpoints_.pop_back();
        // One just before the death would most likely die the same way.
        if (runner_.nextFrame() - c.frame < BACK_FRAMES && !checkpoints_.empty()) {
            close(c.fd);
            int st = 0;
            waitpid(c.pid, &st, 0);
            continue;
        }
        if (resumes_ >= MAX_RESUMES) break;
        const int deaths = resumes_ + 1;
        if (write(c.fd, &deaths, sizeof deaths) != sizeof deaths) continue;
        close(c.fd);
        for (const Checkpoint& o : checkpoints_) close(o.fd);
        int status = 0;
        waitpid(c.pid, &status, 0);
        std::fflush(nullptr);
        // The woken copy finishes the plan and writes the script; this one only hands on its end.
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
}

void WalkPlanner::playPrefix() {
    for (const std::string& line : s_.prefix) {
        std::string command;
        if (!feedLine(runner_, line, 0, command)) continue;
        // The planner must know which direction the prefix left held.
        if (command == "press Left") heldDir_ = -1;
        if (command == "press Right") heldDir_ = 1;
        if ((command == "release Left" && heldDir_ < 0) || (command == "release Right" && heldDir_ > 0)) heldDir_ = 0;
    }
    if (!s_.prefix.empty()) runner_.frame();
}

bool WalkPlanner::measure(const Settings::LevelScript& js, LevelSpan& span, std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        if (error) *error = "no pipe";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        if (error) *error = "cannot fork";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        LevelSpan found;
        {
            const std::string dir = s_.dataDir + "/measure";
            std::filesystem::create_directories(dir);
            WalkRunner r;
            std::string why;
            if (r.open({s_.assetDir, dir, js.seed, js.level, false}, &why)) {
                std::size_t next = 0;
                const long long last = js.lines.empty() ? 0 : lineFrame(js.lines.back());
                while (r.nextFrame() <= last + 600 && found.completed < 0 && !r.stopped()) {
                    while (next < js.lines.size() && lineFrame(js.lines[next]) == r.nextFrame()) {
                        std::string command;
                        feedLine(r, js.lines[next++], 0, command);
                    }
                    r.frame();
                    if (MainGame* L = r.level()) {
                        if (found.appeared < 0) found.appeared = r.nextFrame();
                        if (L->lifecycle().state() == LevelLifecycle::COMPLETED) found.completed = r.nextFrame();
                    }
                }
            }
        }
        const bool ok = write(fds[1], &found, sizeof found) == ssize_t(sizeof found);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    const bool got = read(fds[0], &span, sizeof span) == ssize_t(sizeof span);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (!got || span.appeared < 0 || span.completed < 0) {
        if (error) *error = js.path + ": played alone, " + js.level + " is never completed";
        return false;
    }
    return true;
}

bool WalkPlanner::playJoined(std::size_t k, std::string* error) {
    const auto& js = s_.join[k];
    const LevelSpan& span = spans_[k];
    const long long shift = runner_.nextFrame() - span.appeared;
    if (s_.verbose)
        std::fprintf(stderr, "frame %lld: %s from %s, its frames shifted by %lld\n", runner_.nextFrame(),
                     js.level.c_str(), js.path.c_str(), shift);
    std::set<std::string> down;
    for (const std::string& line : js.lines) {
        const long long at = lineFrame(line);
        if (at < span.appeared) continue;  // before the level (none in a script that starts with it)
        if (at >= span.completed) break;  // the rest is the way back to the menu, which differs here
        std::string command;
        feedLine(runner_, line, shift, command);
        if (command.rfind("press ", 0) == 0) down.insert(command.substr(6));
        if (command.rfind("release ", 0) == 0) down.erase(command.substr(8));
    }
    while (runner_.nextFrame() < span.completed + shift && !runner_.stopped()) runner_.frame();
    MainGame* L = runner_.level();
    if (!L || L->lifecycle().state() != LevelLifecycle::COMPLETED) {
        if (error)
            *error = js.path + " does not complete " + js.level + " here: at frame " +
                std::to_string(runner_.nextFrame()) + " it is " + (L ? L->lifecycle().state() : "gone");
        return false;
    }
    // A key still held would walk the hero out of the next level's door; alone, that never happened.
    for (const std::string& key : down) runner_.input("release " + key);
    heldDir_ = 0;
    return true;
}

int WalkPlanner::alignStart(long long appearedAlone) {
    constexpr int CYCLE = 3;
    for (int k = 0; k < CYCLE; ++k) {
        pid_t pid = 0;
        int fd = -1;
        const bool started = forkValue(
            [&] {
                wait(k);
                tap("Q");
                for (int f = 0; f < 600; ++f) {
                    runner_.frame();
                    if (MainGame* L = runner_.level(); L && L->lifecycle().state() != LevelLifecycle::COMPLETED)
                        return double(runner_.nextFrame());
                }
                return -1.0;
            },
            pid, fd);
        if (!started) return 0;
        const double appeared = childValue(pid, fd, -1);
        if (appeared >= 0 && (static_cast<long long>(appeared) - appearedAlone) % CYCLE == 0) return k;
    }
    return 0;
}

bool WalkPlanner::plan(std::string* error) {
    for (const auto& js : s_.join) {
        if (js.seed != s_.seed) {
            if (error)
                *error = js.path + " was found with seed " + std::to_string(js.seed) + ", this run has " +
                    std::to_string(s_.seed);
            return false;
        }
        LevelSpan span;
        if (!measure(js, span, error)) return false;
        if (s_.verbose)
            std::fprintf(stderr, "%s: %s appears at frame %lld and is completed at %lld\n", js.path.c_str(),
                         js.level.c_str(), span.appeared, span.completed);
        spans_.push_back(span);
    }
    if (!runner_.open({s_.assetDir, s_.dataDir, s_.seed, s_.start, s_.quickPlay}, error)) return false;
    playPrefix();
    // Joined levels are found to the frame: the loop looks at every frame instead of every other.
    const int step = s_.join.empty() ? 2 : 1;
    std::size_t joined = 0;
    int completed = 0;
    bool clickedPlay = false, tappedMap = false, levelDone = false;
    long long onMapSince = -1, stateSince = -1, introSince = -1;
    std::string lastState;
    while (runner_.nextFrame() < s_.maxFrames) {
        if (runner_.stopped()) {
            if (error) *error = "the game stopped at frame " + std::to_string(runner_.nextFrame());
            return false;
        }
        // The level before stays on stage through its completed screen: only a new one is joined.
        if (joined < s_.join.size() && std::size_t(completed) == joined && runner_.level() &&
            runner_.level()->lifecycle().state() != LevelLifecycle::COMPLETED) {
            if (runner_.level()->levelName() != s_.join[joined].level) {
                if (error)
                    *error = "level " + std::to_string(joined + 1) + " is " + runner_.level()->levelName() + ", " +
                        s_.join[joined].path + " plays " + s_.join[joined].level;
                return false;
            }
            if (!playJoined(joined++, error)) return false;
            levelDone = false;
            lastState.clear();
        }
        runner_.refreshScreen();
        const std::string& screen = runner_.screen();
        if (screen == "map") {
            if (onMapSince < 0) onMapSince = runner_.nextFrame();
            if (completed >= s_.levels) {
                wait(120);  // the map (and, after the last level, the game-completed screen) settles
                return true;
            }
            if (!tappedMap && runner_.nextFrame() - onMapSince >= 60) {
                if (joined < s_.join.size() && std::size_t(completed) == joined)
                    wait(alignStart(spans_[joined].appeared));
                tap("Q");
                tappedMap = true;
            }
            wait(step);
            continue;
        }
        onMapSince = -1;
        if (screen != "level") {
            // The menu: "Play" opens the map. A level started from the command line returns here
            // when it is done, since its map was never opened.
            if (screen == "intro") {
                if (introSince < 0) introSince = runner_.nextFrame();
                if (!clickedPlay && runner_.nextFrame() >= 200 && runner_.nextFrame() - introSince >= 60) {
                    runner_.input("click 300 155");
                    clickedPlay = true;
                }
            } else {
                introSince = -1;
            }
            if (screen == "gameOver") {
                resumeEarlier();
                if (error) *error = "the game ended at frame " + std::to_string(runner_.nextFrame());
                return false;
            }
            wait(step);
            continue;
        }
        tappedMap = false;
        clickedPlay = false;
        introSince = -1;
        MainGame& L = *runner_.level();
        const std::string state = L.lifecycle().state();
        if (state != lastState) {
            lastState = state;
            stateSince = runner_.nextFrame();
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: %s %s\n", runner_.nextFrame(), L.levelName().c_str(), state.c_str());
        }
        if (state == LevelLifecycle::PLAYING) {
            levelDone = false;
            if (!L.playerInput().keyboardConnected()) {
                wait(1);
                continue;
            }
            if (chunks_ - lastCheckpoint_ >= CHECKPOINT_CHUNKS) {
                lastCheckpoint_ = chunks_;
                checkpoint();
            }
            if (!playChunk()) {
                if (error) *error = "cannot start the look-ahead processes";
                return false;
            }
        } else if (state == LevelLifecycle::READING || state == LevelLifecycle::PRESENTING ||
                   state == LevelLifecycle::PAUSED) {
            // Notes and the key's presentation close with Space once they have been shown a while.
            if (runner_.nextFrame() - stateSince >= 40) {
                tap("Space");
                stateSince = runner_.nextFrame() + 20;
            }
            wait(1);
        } else if (state == LevelLifecycle::COMPLETED) {
            if (!levelDone) {
                ++completed;
                levelDone = true;
            }
            // The sum takes about two seconds to come up and listens for the key only then.
            if (const long long since = runner_.nextFrame() - stateSince; since >= 180 && since % 120 == 60) tap("Q");
            wait(1);
        } else if (state == LevelLifecycle::DYING) {
            double x = 0, y = 0;
            if (L.hero) heroCentre(L, x, y);
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: died near %.0f,%.0f; going back\n", runner_.nextFrame(), x, y);
            resumeEarlier();  // returns only when there is nothing to go back to
            if (error)
                *error = "the hero died in " + L.levelName() + " at frame " + std::to_string(runner_.nextFrame()) +
                    " near " + std::to_string(int(x)) + "," + std::to_string(int(y));
            return false;
        } else {
            wait(1);
        }
    }
    if (error) *error = "no end within " + std::to_string(s_.maxFrames) + " frames";
    return false;
}
