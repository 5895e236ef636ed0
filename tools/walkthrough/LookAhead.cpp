// The look-ahead: candidate moves played out in forked children, the one that did best played here.
#include "PlannerParts.h"

using namespace walkplan;

int WalkPlanner::applyEdge(const ReachGraph::Move& m, bool throwStone) {
    int f = 0;
    for (; f < 400; ++f) {
        hold(f >= m.holdFrom && f < m.holdUntil ? m.dir : 0);
        if (throwStone && f == STONE_AT) tap("X");
        if (throwStone && f == FIREBALL_AT && fireAt_) tap("C");
        if (m.jump && f == m.jumpAt) tap("Z");
        runner_.frame();
        MainGame* l = runner_.level();
        if (!l || !l->getHero() || l->lifecycle().state() != LevelLifecycle::PLAYING) return f + 1;
        if (!l->getHero()->isOnAir() && f + 1 >= m.minFrames) return f + 1;
    }
    return f;
}

int WalkPlanner::settle() {
    int f = 0;
    for (; f < 30; ++f) {
        MainGame* l = runner_.level();
        if (!l || !l->getHero() || l->lifecycle().state() != LevelLifecycle::PLAYING) break;
        if (!l->getHero()->isOnAir() && l->getHero()->getVtx() == 0) break;
        hold(0);
        runner_.frame();
    }
    return f;
}

bool WalkPlanner::followGraph(MainGame& L, bool stone) {
    if (graph_.empty() || aim_.empty() || L.getHero()->isOnAir()) return false;
    const auto here = graph_.spotAt(L.getHero()->x, L.getHero()->y, 4);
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
    if (cands.size() > GRAPH_CANDIDATES) cands.resize(GRAPH_CANDIDATES);
    const double c0 = std::min<double>(L.getHero()->getCoins(), L.settings().numCoinsToGetKey), h0 = L.getHero()->getHealth();
    const int l0 = L.getHero()->getLives();
    const std::size_t i0 = L.getHero()->heldItems().size();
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
    if (chunks_ - lastUnblock_ > UNBLOCK_CHUNKS) {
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
                     L.getHero()->x, L.getHero()->y, graph_.spot(*here).x, graph_.spot(*here).y, aim_[*here], cands.size());
    for (const Cand& cand : cands) {
        const bool started = forkInTurn(
            running, s_.jobs, reap,
            [&] {
                int elapsed = applyEdge(graph_.edges()[cand.edge].move, stone);
                elapsed += settle();
                double v = -1e9;
                if (MainGame* l = runner_.level(); l && l->getHero()) {
                    if (l->lifecycle().state() == LevelLifecycle::COMPLETED) {
                        v = 1e9;
                    } else if (l->lifecycle().state() != LevelLifecycle::DYING && l->getHero()->getLives() >= l0) {
                        // A note that opened on the way (state "reading") is closed by the main loop.
                        const double coins = std::min<double>(l->getHero()->getCoins(), l->settings().numCoinsToGetKey) - c0;
                        const double items = double(l->getHero()->heldItems().size() - i0);
                        const double kills = double(e0 - Enemy::count);
                        // Where he came to rest: frames from there to the target along the graph.
                        double left = distance(*l) / PX_PER_FRAME;
                        if ((target_.kind == Target::Kind::Coin && coins > 0) || items > 0 || (hunting && kills > 0))
                            left = 0;
                        v = -(elapsed + left) + EDGE_COIN * coins + EDGE_ITEM * items + EDGE_KILL * kills -
                            EDGE_HURT * (h0 - l->getHero()->getHealth());
                    }
                }
                if (std::getenv("TEZRIN_WALK_DEBUG") && v <= -1e8) {
                    MainGame* l = runner_.level();
                    std::fprintf(stderr, "    fatal: %s, lives %d of %d, at %.0f,%.0f\n",
                                 l ? l->lifecycle().state().c_str() : "no level",
                                 l && l->getHero() ? l->getHero()->getLives() : -1, l0, l && l->getHero() ? l->getHero()->x : 0,
                                 l && l->getHero() ? l->getHero()->y : 0);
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
    if (bestEdge < 0 || best < -aim_[*here] - PLAN_SLACK) {
        // On the graph with a way planned, yet no move of it works out, again and again: the target
        // is not where the graph can touch it (a coin stuck in a wall) or something always stands in
        // the way; it is given up on for a while like one not neared.
        if (++missedPlan_ > MISSED_PLANS && !target_.neededToFinish()) {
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

bool WalkPlanner::playChunk() {
    MainGame& L = *runner_.level();
    if (fieldLevel_ != L.levelName()) {
        field_ = std::make_unique<DistanceField>(L.settings().mapWidth, L.settings().mapHeight,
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
                     runner_.nextFrame(), L.getHero()->x, L.getHero()->y, L.getHero()->getCoins(), target_.name(), target_.x,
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
                         t.x, t.y, L.getHero()->getCoins(), distance(L));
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
    const double c0 = L.getHero()->getCoins(), h0 = L.getHero()->getHealth();
    const int l0 = L.getHero()->getLives();
    const std::size_t i0 = L.getHero()->heldItems().size();
    startEnemies_ = Enemy::count;
    struct Child {
        pid_t pid;
        int fd;
        std::size_t a, b;
        long edge;  // a move of the reach graph instead of a and b; -1 none
    };
    // Standing on a place of the reach graph: its moves from there are candidates too.
    std::vector<long> edgeMoves;
    if (!graph_.empty() && !L.getHero()->isOnAir())
        if (auto s = graph_.spotAt(L.getHero()->x, L.getHero()->y, 4))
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
                    const double early = l->getHero() ? EARLY_COIN *
                                (std::min<double>(l->getHero()->getCoins(), l->settings().numCoinsToGetKey) -
                                 std::min<double>(c0, l->settings().numCoinsToGetKey)) +
                            EARLY_ITEM * double(l->getHero()->heldItems().size() - i0)
                                                 : 0;
                    // A move that ends the level wins at once; otherwise look one move further.
                    if (cand.edge < 0 && l->lifecycle().state() != LevelLifecycle::COMPLETED) {
                        apply(moves[b], CHUNK, false);
                        elapsed += CHUNK;
                    }
                    // Judged where he lands, not at the top of a jump.
                    for (int k = 0; k < 4; ++k) {
                        MainGame* l1 = runner_.level();
                        if (!l1 || !l1->getHero() || !l1->getHero()->isOnAir() ||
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
                if (std::getenv("TEZRIN_WALK_DEBUG") && runner_.level() && runner_.level()->getHero())
                    std::fprintf(stderr, "  child %zu/%zu ends at %.1f,%.1f %s d=%.1f v=%.1f\n", a, b,
                                 runner_.level()->getHero()->x, runner_.level()->getHero()->y,
                                 runner_.level()->lifecycle().state().c_str(),
                                 field_->at(runner_.level()->getHero()->x, runner_.level()->getHero()->y - 20), v);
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

double WalkPlanner::score(MainGame& L, double startCoins, double startHealth, int startLives, std::size_t startItems) {
    if (!L.getHero() || L.lifecycle().state() == LevelLifecycle::DYING || L.getHero()->getLives() < startLives) return -1e9;
    if (L.lifecycle().state() == LevelLifecycle::COMPLETED) return 1e9;
    double hx, hy;
    heroCentre(L, hx, hy);
    const double d = distance(L);
    const int cell = int(hx / VISIT_CELL) + int(hy / VISIT_CELL) * 1000;
    const double seen = cell >= 0 && cell < int(visits_.size()) ? visits_[cell] : 0;
    // A burn on the way through a fire is worth taking while he has health to spare.
    const double hurt = L.getHero()->getHealth() > LOW_HEALTH + 1 ? HURT_SPARE : HURT_LOW;
    // Coins count only while the key still needs them.
    const double coins =
        std::min<double>(L.getHero()->getCoins(), L.settings().numCoinsToGetKey) - std::min<double>(startCoins, L.settings().numCoinsToGetKey);
    const double kills = L.getHero()->getCoins() < L.settings().numCoinsToGetKey ? double(startEnemies_) - double(Enemy::count) : 0;
    return -d + COIN_GAIN * coins + KILL_GAIN * kills + ITEM_GAIN * double(L.getHero()->heldItems().size() - startItems) -
        hurt * (startHealth - L.getHero()->getHealth()) - REVISIT_COST * seen;
}
