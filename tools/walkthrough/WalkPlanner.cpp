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

namespace {
constexpr int CHUNK = 14;
constexpr double VISIT_CELL = 32;
constexpr int GIVE_UP_CHUNKS = 45;
constexpr double LOW_HEALTH = 3;
constexpr double ENEMY_DETOUR =
    250;  // a goblin is chased before a coin this much nearer  // no nearer to a coin for this long: try another one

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
                if (skipped_.count({int(x), int(y)})) continue;
                if (const double dd = field_->in(d, x, y); dd < best) {
                    best = dd;
                    t = {x, y, "heart"};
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
        double best = DistanceField::FAR;
        auto consider = [&](double x, double y, const std::string& what, double detour = 0) {
            if (skipped_.count({int(x), int(y)})) return;
            const double dd = field_->in(d, x, y) + detour;
            if (dd < best) {
                best = dd;
                t = {x, y, what};
            }
        };
        for (const auto& it : L.items)
            if (it->name == "Coin" || it->name == "BlueCoin") {
                double x, y;
                centreOf(*it, x, y);
                consider(x, y, "coin");
            }
        // Goblins leave coins behind: one close by is worth more than a coin far away. Containers
        // are a last resort.
        if (chunks_ >= noChaseUntil_)
            for (const auto& e : L.enemies) consider(e->x, e->y - 20, "enemy", ENEMY_DETOUR);
        if (best == DistanceField::FAR)
            for (const auto& c : L.specialItems) consider(c->x, c->y - 20, "container", 0);
        return best != DistanceField::FAR;
    }
    if (!h.hasItem("ExitKey")) return pick("ExitKey");
    if (!h.hasItem("Lamp")) return pick("Lamp");
    if (!L.door) return false;
    t.what = "door";
    centreOf(*L.door, t.x, t.y);
    return true;
}

double WalkPlanner::score(MainGame& L, double startCoins, double startHealth, int startLives, std::size_t startItems) {
    if (!L.hero || L.lifecycle().state() == LevelLifecycle::DYING || L.hero->getLives() < startLives) return -1e9;
    if (L.lifecycle().state() == LevelLifecycle::COMPLETED) return 1e9;
    double hx, hy;
    heroCentre(L, hx, hy);
    double d = field_->at(hx, hy);
    if (!std::isfinite(d)) d = 1e5;
    const int cell = int(hx / VISIT_CELL) + int(hy / VISIT_CELL) * 1000;
    const double seen = cell >= 0 && cell < int(visits_.size()) ? visits_[cell] : 0;
    // Coins count only while the key still needs them.
    const double coins =
        std::min<double>(L.hero->getCoins(), L.numCoinsToGetKey) - std::min<double>(startCoins, L.numCoinsToGetKey);
    const double kills = L.hero->getCoins() < L.numCoinsToGetKey ? double(startEnemies_) - double(Enemy::count) : 0;
    return -d + 500 * coins + 150 * kills + 5000 * double(L.hero->heldItems().size() - startItems) -
        150 * (startHealth - L.hero->getHealth()) - 12 * seen;
}

bool WalkPlanner::playChunk() {
    MainGame& L = *runner_.level();
    if (fieldLevel_ != L.levelName()) {
        field_ = std::make_unique<DistanceField>(L.mapWidth, L.mapHeight,
                                                 [&L](double x, double y) { return L.isEmptyPoint(x, y); });
        fieldLevel_ = L.levelName();
        visits_.assign(1000 * 1000, 0);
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
        target_ = t;
        bestDist_ = 1e18;
        sinceBetter_ = 0;
        if (s_.verbose && t.what != previous)
            std::fprintf(stderr, "frame %lld: %s at %.0f,%.0f (coins %d)\n", runner_.nextFrame(), t.what.c_str(), t.x,
                         t.y, L.hero->getCoins());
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
    };
    std::vector<Child> running;
    double heroX, heroY;
    heroCentre(L, heroX, heroY);
    double best = -1e18;
    std::size_t bestA = 0;
    auto reap = [&](Child& c) {
        double v = -1e18;
        if (read(c.fd, &v, sizeof v) != sizeof v) v = -1e18;
        close(c.fd);
        waitpid(c.pid, nullptr, 0);
        if (std::getenv("TEZRIN_WALK_DEBUG"))
            std::fprintf(stderr, "  %lld %zu/%zu: %.1f\n", runner_.nextFrame(), c.a, c.b, v);
        // Stuck short of a target he cannot skip: head its way whatever it costs short of a life.
        if (sinceBetter_ > GIVE_UP_CHUNKS && v > -1e8 && moves[c.a].dir == (target_.x < heroX ? -1 : 1))
            v += 200 + 10 * (sinceBetter_ - GIVE_UP_CHUNKS);
        if (v > best) {
            best = v;
            bestA = c.a;
        }
    };
    std::fflush(nullptr);
    for (std::size_t a = 0; a < moves.size(); ++a)
        for (std::size_t b = 0; b < moves.size(); ++b) {
            if (int(running.size()) >= s_.jobs) {
                reap(running.front());
                running.erase(running.begin());
            }
            int fds[2];
            if (pipe(fds) != 0) return false;
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                apply(moves[a], CHUNK, stone);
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
                    if (l->lifecycle().state() != LevelLifecycle::COMPLETED) apply(moves[b], CHUNK, false);
                    // Judged where he lands, not at the top of a jump.
                    for (int k = 0; k < 4; ++k) {
                        MainGame* l1 = runner_.level();
                        if (!l1 || !l1->hero || !l1->hero->isOnAir() ||
                            l1->lifecycle().state() != LevelLifecycle::PLAYING)
                            break;
                        apply({0, -1}, CHUNK / 2, false);
                    }
                    if (MainGame* l2 = runner_.level())
                        v = score(*l2, c0, h0, l0, i0) + early;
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
            running.push_back({pid, fds[0], a, b});
        }
    for (auto& c : running) reap(c);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "decide %lld: move %zu (%.1f)\n", runner_.nextFrame(), bestA, best);
    apply(moves[bestA], CHUNK, stone);
    if (MainGame* l = runner_.level(); l && l->hero) {
        double hx, hy;
        heroCentre(*l, hx, hy);
        const int cell = int(hx / VISIT_CELL) + int(hy / VISIT_CELL) * 1000;
        if (cell >= 0 && cell < int(visits_.size())) ++visits_[cell];
        const double d = field_->at(hx, hy);
        if (Enemy::count < startEnemies_) chaseChunks_ = 0;
        if (d < bestDist_ - 4) {
            bestDist_ = d;
            sinceBetter_ = 0;
        } else if (++sinceBetter_ > GIVE_UP_CHUNKS && target_.what != "door" && target_.what != "Lamp" &&
                   target_.what != "enemy" && target_.what != "ExitKey") {
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: gave up on the %s at %.0f,%.0f\n", runner_.nextFrame(),
                             target_.what.c_str(), target_.x, target_.y);
            skipped_.insert({int(target_.x), int(target_.y)});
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
