#include "WalkPlanner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TezrinGame.h"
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
constexpr double ENEMY_DETOUR =
    250;  // a goblin is chased before a coin this much nearer  // no nearer to a coin for this long: try another one

constexpr double PX_PER_FRAME = 3;  // graph frames in the field's units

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

void WalkPlanner::tap(const std::string& key) { runner_.input("tap " + key); }

void WalkPlanner::wait(int frames) {
    for (int i = 0; i < frames; ++i) runner_.frame(true);
}

void WalkPlanner::apply(const Move& m, int frames, bool throwStone) {
    static const char* names[] = {"Left", "", "Right"};
    for (int f = 0; f < frames; ++f) {
        if (f == 0 && heldDir_ != m.dir) {
            if (heldDir_) runner_.input(std::string("release ") + names[heldDir_ + 1]);
            if (m.dir) runner_.input(std::string("press ") + names[m.dir + 1]);
            heldDir_ = m.dir;
        }
        if (throwStone && f == 2) tap("X");
        if (throwStone && f == 8 && fireAt_) tap("C");
        if (f == m.jumpAt) tap("Z");
        runner_.frame(std::getenv("TEZRIN_WALK_DRAW") || getpid() == parentPid_);
    }
}

int WalkPlanner::applyEdge(const ReachGraph::Move& m, bool throwStone) {
    static const char* names[] = {"Left", "", "Right"};
    int f = 0;
    for (; f < 400; ++f) {
        const bool hold = f >= m.holdFrom && f < m.holdUntil;
        const int dir = hold ? m.dir : 0;
        if (heldDir_ != dir) {
            if (heldDir_) runner_.input(std::string("release ") + names[heldDir_ + 1]);
            if (dir) runner_.input(std::string("press ") + names[dir + 1]);
            heldDir_ = dir;
        }
        if (throwStone && f == 2) tap("X");
        if (throwStone && f == 8 && fireAt_) tap("C");
        if (f == 0 && m.jump) tap("Z");
        runner_.frame(std::getenv("TEZRIN_WALK_DRAW") || getpid() == parentPid_);
        MainGame* l = runner_.level();
        if (!l || !l->hero || l->lifecycle().state() != LevelLifecycle::PLAYING) return f + 1;
        if (!l->hero->isOnAir() && f + 1 >= m.minFrames) return f + 1;
    }
    return f;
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
    // A fire that always burns is a wall in all but name: any way round it is better.
    std::vector<rt::Rect> boxes;
    for (const auto& t : L.traps)
        if (t && !dynamic_cast<const Fire2*>(t.get()))
            if (auto b = HitBox::of(*t)) boxes.push_back(*b);
    graph_.avoid(boxes, 600);
}

bool WalkPlanner::skippedAt(double x, double y) const {
    auto it = skipped_.find({int(x), int(y)});
    return it != skipped_.end() && chunks_ - it->second < SKIP_CHUNKS;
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

bool WalkPlanner::chooseTarget(MainGame& L, Target& t) {
    HeroBody& h = *L.hero;
    double hx, hy;
    heroCentre(L, hx, hy);
    auto pick = [&](const std::string& kind) {
        for (const auto& it : L.items)
            if (it->name == kind) {
                t.what = kind;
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
            if (it->name == "Heart") {
                double x, y;
                centreOf(*it, x, y);
                if (skippedAt(x, y)) continue;
                if (const double dd = field_->in(d, x, y); dd < best) {
                    best = dd;
                    t = {x, y, "heart", boxOf(*it)};
                }
            }
        if (best != DistanceField::FAR) return true;
    }
    if (h.getCoins() < L.numCoinsToGetKey && !h.hasItem("ExitKey")) {
        // Keep the coin being fetched while it is there, so two coins at the same distance do not
        // take turns.
        if (target_.what == "coin") {
            for (const auto& it : L.items) {
                double x, y;
                centreOf(*it, x, y);
                if ((it->name == "Coin" || it->name == "BlueCoin") && std::hypot(x - target_.x, y - target_.y) < 3) {
                    t = target_;
                    return true;
                }
            }
        }
        const auto d = field_->from(hx, hy);
        const auto here = graph_.empty() ? std::nullopt : graph_.spotAt(h.x, h.y, 60);
        const std::vector<double> gd = here ? graph_.from(*here) : std::vector<double>();
        double best = DistanceField::FAR;
        auto consider = [&](double x, double y, const rt::Rect& box, const std::string& what, double detour = 0) {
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
            if (it->name == "Coin" || it->name == "BlueCoin") {
                double x, y;
                centreOf(*it, x, y);
                consider(x, y, boxOf(*it), "coin");
            }
        // Goblins leave coins behind: one close by is worth more than a coin far away. Containers
        // are a last resort.
        // With no coin left to fetch, goblins are the only source: no pause from chasing them.
        if (chunks_ >= noChaseUntil_ || best == DistanceField::FAR)
            for (const auto& e : L.enemies)
                consider(e->x, e->y - 20, rt::Rect{e->x - 60, e->y - 50, 120, 50}, "enemy", ENEMY_DETOUR);
        if (best == DistanceField::FAR)
            for (const auto& c : L.specialItems)
                consider(c->x, c->y - 20, rt::Rect{c->x - 30, c->y - 40, 60, 40}, "container", 0);
        return best != DistanceField::FAR;
    }
    if (!h.hasItem("ExitKey")) return pick("ExitKey");
    if (!h.hasItem("Lamp")) return pick("Lamp");
    if (!L.door) return false;
    t.what = "door";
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
                     runner_.nextFrame(), L.hero->x, L.hero->y, L.hero->getCoins(), target_.what.c_str(), target_.x,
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
    if (t.what != target_.what || std::hypot(t.x - target_.x, t.y - target_.y) > 2) {
        const std::string previous = t.what == "enemy" ? target_.what : std::string();
        field_->aim(t.x, t.y);
        aim_ = graph_.empty() ? std::vector<double>() : graph_.toward(t.box);
        target_ = t;
        bestDist_ = 1e18;
        sinceBetter_ = 0;
        if (s_.verbose && t.what != previous)
            std::fprintf(stderr, "frame %lld: %s at %.0f,%.0f (coins %d, %.0f away)\n", runner_.nextFrame(),
                         t.what.c_str(), t.x, t.y, L.hero->getCoins(), distance(L));
    }
    static const std::vector<Move> moves = {{1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 0}, {1, 7}, {-1, 7}, {0, -1}};
    const bool stone = enemyNear(L);
    if (t.what == "enemy" && ++chaseChunks_ > GIVE_UP_CHUNKS) {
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
        double v = -1e18;
        if (read(c.fd, &v, sizeof v) != sizeof v) v = -1e18;
        close(c.fd);
        waitpid(c.pid, nullptr, 0);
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
        {
            if (int(running.size()) >= s_.jobs) {
                reap(running.front());
                running.erase(running.begin());
            }
            int fds[2];
            if (pipe(fds) != 0) return false;
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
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
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                return false;
            }
            running.push_back({pid, fds[0], a, b, cand.edge});
        }
    }
    for (auto& c : running) reap(c);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "decide %lld: move %zu (%.1f)\n", runner_.nextFrame(), bestA, best);
    if (bestEdge >= 0)
        applyEdge(graph_.edges()[std::size_t(bestEdge)].move, stone);
    else
        apply(moves[bestA], CHUNK, stone);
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
        } else if (++sinceBetter_ > GIVE_UP_CHUNKS && target_.what != "door" && target_.what != "Lamp" &&
                   target_.what != "enemy" && target_.what != "ExitKey") {
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: gave up on the %s at %.0f,%.0f\n", runner_.nextFrame(),
                             target_.what.c_str(), target_.x, target_.y);
            skipped_[{int(target_.x), int(target_.y)}] = chunks_;
            target_ = {};
        }
    }
    return true;
}

bool WalkPlanner::plan(std::string* error) {
    parentPid_ = getpid();
    if (!runner_.open(s_.assetDir, s_.dataDir, s_.seed, s_.start, error)) return false;
    int completed = 0;
    bool clickedPlay = false, tappedMap = false, levelDone = false;
    long long onMapSince = -1, stateSince = -1, introSince = -1;
    std::string lastState;
    while (runner_.nextFrame() < s_.maxFrames) {
        runner_.refreshScreen();
        const std::string& screen = runner_.screen();
        if (screen == "map") {
            if (onMapSince < 0) onMapSince = runner_.nextFrame();
            if (completed >= s_.levels) {
                wait(120);  // the map (and, after the last level, the game-completed screen) settles
                return true;
            }
            if (!tappedMap && runner_.nextFrame() - onMapSince >= 60) {
                tap("Q");
                tappedMap = true;
            }
            wait(2);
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
                if (error) *error = "the game ended at frame " + std::to_string(runner_.nextFrame());
                return false;
            }
            wait(2);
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
            if (!L.playerInput() || !L.playerInput()->keyboardConnected()) {
                wait(1);
                continue;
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
