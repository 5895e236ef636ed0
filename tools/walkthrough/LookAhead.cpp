// The look-ahead: candidate moves played out in forked children, the one that did best played here.
#include "PlannerParts.h"

using namespace walkplan;

namespace {
// With --verbose, where he is goes out every ten seconds of play.
constexpr long long PROGRESS_FRAMES = 600;
// A target that moved more than this (a goblin walking) is aimed at again.
constexpr double TARGET_MOVED = 2;
}  // namespace

int WalkPlanner::applyEdge(const ReachGraph::Move& m, bool throwStone) {
    int f = 0;
    for (; f < MOVE_FRAMES; ++f) {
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
    for (; f < SETTLE_FRAMES; ++f) {
        MainGame* l = runner_.level();
        if (!l || !l->getHero() || l->lifecycle().state() != LevelLifecycle::PLAYING) break;
        if (!l->getHero()->isOnAir() && l->getHero()->getVtx() == 0) break;
        hold(0);
        runner_.frame();
    }
    return f;
}

struct WalkPlanner::HeroStart {
    double coins = 0, health = 0;
    int lives = 0;
    std::size_t items = 0;
    int enemies = 0;
};

WalkPlanner::HeroStart WalkPlanner::heroStart(MainGame& L) const {
    HeroStart s;
    s.coins = L.getHero()->getCoins();
    s.health = L.getHero()->getHealth();
    s.lives = L.getHero()->getLives();
    s.items = L.getHero()->heldItems().size();
    s.enemies = Enemy::count;
    return s;
}

// A graph move and the frames the plan gives it: to where it ends and on from there, or to the
// frame its path first touches the target.
struct WalkPlanner::GraphCandidate {
    double planned;
    std::size_t edge;
};

// The graph moves' children as they report: the best so far, and whether one was fatal.
struct WalkPlanner::GraphRound {
    double best = NO_VALUE;
    long bestEdge = -1;
    bool blockedNow = false;
};

bool WalkPlanner::followGraph(MainGame& L, bool stone) {
    if (graph_.empty() || aim_.empty() || L.getHero()->isOnAir()) return false;
    const auto here = graph_.spotAt(L.getHero()->x, L.getHero()->y, ON_SPOT);
    if (!here || aim_[*here] >= ReachGraph::FAR) return false;
    const std::vector<GraphCandidate> cands = graphCandidates(*here);
    if (cands.empty()) return false;
    const HeroStart start = heroStart(L);
    unblockNowAndThen();
    GraphRound round;
    if (!tryGraphMoves(L, *here, cands, stone, start, round)) return false;
    if (round.blockedNow) aim_ = graph_.toward(target_.box);
    // A move that kept to the plan (its frames plus what is left no worse than the plan said, give
    // or take the coming to rest) is taken; otherwise something is in the way (a goblin, a fire)
    // and the short moves decide.
    if (round.bestEdge < 0 || round.best < -aim_[*here] - PLAN_SLACK) {
        missedPlan();
        return false;
    }
    missedPlan_ = 0;
    applyEdge(graph_.edges()[std::size_t(round.bestEdge)].move, stone);
    settle();
    return true;
}

std::vector<WalkPlanner::GraphCandidate> WalkPlanner::graphCandidates(std::size_t here) const {
    std::vector<GraphCandidate> cands;
    for (std::size_t ei : graph_.movesFrom(here)) {
        const auto& e = graph_.edges()[ei];
        double c = aim_[e.to] + e.frames;
        for (std::size_t k = 0; k < e.path.size(); ++k)
            if (e.path[k].intersects(target_.box)) {
                c = double(k + 1);
                break;
            }
        if (c < ReachGraph::FAR) cands.push_back({c, ei});
    }
    std::sort(cands.begin(), cands.end(),
              [](const GraphCandidate& a, const GraphCandidate& b) { return a.planned < b.planned; });
    if (cands.size() > GRAPH_CANDIDATES) cands.resize(GRAPH_CANDIDATES);
    return cands;
}

void WalkPlanner::unblockNowAndThen() {
    if (chunks_ - lastUnblock_ <= UNBLOCK_CHUNKS) return;
    // A goblin that made a move fatal may have gone; a fire has not, and is found again.
    lastUnblock_ = chunks_;
    if (graph_.blockedCount()) {
        graph_.unblock();
        aim_ = graph_.toward(target_.box);
    }
}

bool WalkPlanner::tryGraphMoves(MainGame& L, std::size_t here, const std::vector<GraphCandidate>& cands, bool stone,
                                const HeroStart& start, GraphRound& round) {
    struct Child {
        pid_t pid;
        int fd;
        std::size_t edge;
    };
    std::vector<Child> running;
    auto reap = [&](Child& c) { takeGraphResult(round, c.edge, childValue(c.pid, c.fd, NO_VALUE)); };
    std::fflush(nullptr);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "follow %lld: at %.1f,%.1f spot %.0f,%.0f aim %.0f, %zu moves\n", runner_.nextFrame(),
                     L.getHero()->x, L.getHero()->y, graph_.spot(here).x, graph_.spot(here).y, aim_[here], cands.size());
    for (const GraphCandidate& cand : cands)
        if (!forkInTurn(
                running, s_.jobs, reap, [&] { return playGraphMove(cand.edge, stone, start); },
                Child{0, -1, cand.edge}))
            return false;
    for (auto& c : running) reap(c);
    return true;
}

double WalkPlanner::playGraphMove(std::size_t edge, bool stone, const HeroStart& start) {
    int elapsed = applyEdge(graph_.edges()[edge].move, stone);
    elapsed += settle();
    double v = DEAD;
    if (MainGame* l = runner_.level(); l && l->getHero()) {
        if (l->lifecycle().state() == LevelLifecycle::COMPLETED)
            v = WON;
        else if (l->lifecycle().state() != LevelLifecycle::DYING && l->getHero()->getLives() >= start.lives)
            v = graphMoveWorth(*l, elapsed, start);
    }
    if (std::getenv("TEZRIN_WALK_DEBUG") && v <= DEAD_BELOW) {
        MainGame* l = runner_.level();
        std::fprintf(stderr, "    fatal: %s, lives %d of %d, at %.0f,%.0f\n",
                     l ? l->lifecycle().state().c_str() : "no level", l && l->getHero() ? l->getHero()->getLives() : -1,
                     start.lives, l && l->getHero() ? l->getHero()->x : 0, l && l->getHero() ? l->getHero()->y : 0);
    }
    return v;
}

double WalkPlanner::graphMoveWorth(MainGame& l, int elapsed, const HeroStart& start) {
    // A note that opened on the way (state "reading") is closed by the main loop.
    const double coins = std::min<double>(l.getHero()->getCoins(), l.settings().numCoinsToGetKey) -
        std::min<double>(start.coins, l.settings().numCoinsToGetKey);
    const double items = double(l.getHero()->heldItems().size() - start.items);
    const double kills = double(start.enemies - Enemy::count);
    // Where he came to rest: frames from there to the target along the graph.
    double left = distance(l) / PX_PER_FRAME;
    const bool hunting = target_.kind == Target::Kind::Enemy;
    if ((target_.kind == Target::Kind::Coin && coins > 0) || items > 0 || (hunting && kills > 0)) left = 0;
    return -(elapsed + left) + EDGE_COIN * coins + EDGE_ITEM * items + EDGE_KILL * kills -
        EDGE_HURT * (start.health - l.getHero()->getHealth());
}

void WalkPlanner::takeGraphResult(GraphRound& r, std::size_t edge, double v) {
    v += jitter(edge);
    if (std::getenv("TEZRIN_WALK_DEBUG")) {
        const auto& e = graph_.edges()[edge];
        std::fprintf(stderr, "  follow %lld: edge to %.0f,%.0f (dir %d jump %d hold %d-%d) planned %.0f+%d got %.1f\n",
                     runner_.nextFrame(), graph_.spot(e.to).x, graph_.spot(e.to).y, e.move.dir, int(e.move.jump),
                     e.move.holdFrom, e.move.holdUntil, aim_[e.to], e.frames, v);
    }
    if (v <= DEAD_BELOW) {
        graph_.block(edge);
        r.blockedNow = true;
    }
    if (v > r.best) {
        r.best = v;
        r.bestEdge = long(edge);
    }
}

void WalkPlanner::missedPlan() {
    // On the graph with a way planned, yet no move of it works out, again and again: the target
    // is not where the graph can touch it (a coin stuck in a wall) or something always stands in
    // the way; it is given up on for a while like one not neared.
    if (++missedPlan_ > MISSED_PLANS && !target_.neededToFinish()) {
        missedPlan_ = 0;
        sinceBetter_ = GIVE_UP_CHUNKS + 1;
    }
}

// A pair of short moves (a, b: indexes into shortMoves()) or, with edge set, one move of the graph.
struct WalkPlanner::ShortCandidate {
    pid_t pid;
    int fd;
    std::size_t a, b;
    long edge;  // a move of the reach graph instead of a and b; -1 none
};

// The best short move so far, as the children report.
struct WalkPlanner::ShortRound {
    double heroX = 0, heroY = 0;
    double best = NO_VALUE;
    std::size_t bestA = 0;
    long bestEdge = -1;
};

const std::vector<WalkPlanner::Move>& WalkPlanner::shortMoves() {
    // The order is the order the children are tried in and, on equal worth, the one kept.
    // clang-format off
    static const std::vector<Move> moves = {
        {1, -1},        {-1, -1},           // walking
        {1, 0},         {-1, 0},   {0, 0},  // a jump at once, either way or straight up
        {1, CHUNK / 2}, {-1, CHUNK / 2},    // a jump halfway through the chunk
        {0, -1},                            // standing still
    };
    // clang-format on
    return moves;
}

bool WalkPlanner::playChunk() {
    MainGame& L = *runner_.level();
    if (fieldLevel_ != L.levelName()) enterLevel(L);
    ++chunks_;
    reportProgress(L);
    Target t;
    if (!chooseTarget(L, t)) {
        apply({0, -1}, CHUNK, enemyNear(L));  // the key may still be on its way
        return true;
    }
    aimAt(L, t);
    const bool stone = enemyNear(L);
    if (followGraph(L, stone)) {
        afterMove();
        return true;
    }
    if (t.kind == Target::Kind::Enemy && ++chaseChunks_ > GIVE_UP_CHUNKS) {
        // A goblin he cannot catch: gather coins for a while instead.
        chaseChunks_ = 0;
        noChaseUntil_ = chunks_ + NO_CHASE_CHUNKS;
    }
    if (!playShortMoves(L, stone)) return false;
    afterMove();
    return true;
}

void WalkPlanner::enterLevel(MainGame& L) {
    field_ = std::make_unique<DistanceField>(L.settings().mapWidth, L.settings().mapHeight,
                                             [&L](double x, double y) { return L.isEmptyPoint(x, y); });
    fieldLevel_ = L.levelName();
    // A key held when the last level ended is not held in this one: the level starts with
    // every key up, and the planner must press it again.
    hold(0);
    visits_.assign(VISIT_COLS * VISIT_COLS, 0);
    if (!graph_.build(L) && s_.verbose) std::fprintf(stderr, "no reach graph for %s\n", L.levelName().c_str());
    avoidTraps(L);
    if (s_.verbose)
        std::fprintf(stderr, "%s: %zu standing places, %zu moves\n", L.levelName().c_str(), graph_.spotCount(),
                     graph_.edgeCount());
    aim_.clear();
    skipped_.clear();
    target_ = {};
}

void WalkPlanner::reportProgress(MainGame& L) {
    if (!s_.verbose || runner_.nextFrame() - lastProgress_ < PROGRESS_FRAMES) return;
    lastProgress_ = runner_.nextFrame();
    std::fprintf(stderr, "frame %lld: hero at %.0f,%.0f, coins %d, after the %s at %.0f,%.0f\n", runner_.nextFrame(),
                 L.getHero()->x, L.getHero()->y, L.getHero()->getCoins(), target_.name(), target_.x, target_.y);
    if (!s_.progressPath.empty())
        if (std::FILE* f = std::fopen(s_.progressPath.c_str(), "w")) {
            std::fputs(runner_.script().c_str(), f);
            std::fclose(f);
        }
}

void WalkPlanner::aimAt(MainGame& L, const Target& t) {
    if (t.kind != target_.kind || std::hypot(t.x - target_.x, t.y - target_.y) > TARGET_MOVED) {
        const Target::Kind previous = t.kind == Target::Kind::Enemy ? target_.kind : Target::Kind::None;
        field_->aim(t.x, t.y);
        aim_ = graph_.empty() ? std::vector<double>() : graph_.toward(t.box);
        target_ = t;
        bestDist_ = NOT_NEARED;
        sinceBetter_ = 0;
        if (s_.verbose && t.kind != previous)
            std::fprintf(stderr, "frame %lld: %s at %.0f,%.0f (coins %d, %.0f away)\n", runner_.nextFrame(), t.name(),
                         t.x, t.y, L.getHero()->getCoins(), distance(L));
    }
}

bool WalkPlanner::playShortMoves(MainGame& L, bool stone) {
    const HeroStart start = heroStart(L);
    startEnemies_ = start.enemies;
    const std::vector<ShortCandidate> todo = shortCandidates(L);
    ShortRound round;
    heroCentre(L, round.heroX, round.heroY);
    std::vector<ShortCandidate> running;
    auto reap = [&](ShortCandidate& c) { takeShortResult(round, c, childValue(c.pid, c.fd, NO_VALUE)); };
    std::fflush(nullptr);
    for (const ShortCandidate& cand : todo)
        if (!forkInTurn(
                running, s_.jobs, reap, [&] { return playShortMove(cand, stone, start); }, cand))
            return false;
    for (auto& c : running) reap(c);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "decide %lld: move %zu (%.1f)\n", runner_.nextFrame(), round.bestA, round.best);
    if (round.bestEdge >= 0)
        applyEdge(graph_.edges()[std::size_t(round.bestEdge)].move, stone);
    else
        apply(shortMoves()[round.bestA], CHUNK, stone);
    return true;
}

std::vector<WalkPlanner::ShortCandidate> WalkPlanner::shortCandidates(MainGame& L) const {
    std::vector<ShortCandidate> todo;
    for (std::size_t a = 0; a < shortMoves().size(); ++a)
        for (std::size_t b = 0; b < shortMoves().size(); ++b) todo.push_back({0, 0, a, b, -1});
    // Standing on a place of the reach graph: its moves from there are candidates too.
    if (!graph_.empty() && !L.getHero()->isOnAir())
        if (auto s = graph_.spotAt(L.getHero()->x, L.getHero()->y, ON_SPOT))
            for (std::size_t e : graph_.movesFrom(*s)) todo.push_back({0, 0, 0, 0, long(e)});
    return todo;
}

double WalkPlanner::playShortMove(const ShortCandidate& c, bool stone, const HeroStart& start) {
    int elapsed = c.edge >= 0 ? applyEdge(graph_.edges()[std::size_t(c.edge)].move, stone)
                              : (apply(shortMoves()[c.a], CHUNK, stone), CHUNK);
    double v = DEAD;
    if (MainGame* l = runner_.level()) {
        // What the first move gains counts a little extra, or waiting and then jumping
        // would always look as good as jumping now.
        const double early = l->getHero() ? EARLY_COIN *
                    (std::min<double>(l->getHero()->getCoins(), l->settings().numCoinsToGetKey) -
                     std::min<double>(start.coins, l->settings().numCoinsToGetKey)) +
                EARLY_ITEM * double(l->getHero()->heldItems().size() - start.items)
                                     : 0;
        // A move that ends the level wins at once; otherwise look one move further.
        if (c.edge < 0 && l->lifecycle().state() != LevelLifecycle::COMPLETED) {
            apply(shortMoves()[c.b], CHUNK, false);
            elapsed += CHUNK;
        }
        // Judged where he lands, not at the top of a jump.
        elapsed += comeDown();
        if (MainGame* l2 = runner_.level())
            v = score(*l2, start) + early - TIME_COST * PX_PER_FRAME * elapsed;
        else
            v = WON;
    }
    if (std::getenv("TEZRIN_WALK_DEBUG") && runner_.level() && runner_.level()->getHero())
        std::fprintf(stderr, "  child %zu/%zu ends at %.1f,%.1f %s d=%.1f v=%.1f\n", c.a, c.b, runner_.level()->getHero()->x,
                     runner_.level()->getHero()->y, runner_.level()->lifecycle().state().c_str(),
                     field_->at(runner_.level()->getHero()->x, runner_.level()->getHero()->y - ABOVE_FEET), v);
    return v;
}

void WalkPlanner::takeShortResult(ShortRound& r, const ShortCandidate& c, double v) {
    v += jitter(c.edge >= 0 ? std::size_t(c.edge) : c.a * shortMoves().size() + c.b);
    if (std::getenv("TEZRIN_WALK_DEBUG"))
        std::fprintf(stderr, "  %lld %zu/%zu: %.1f\n", runner_.nextFrame(), c.a, c.b, v);
    // Stuck short of a target he cannot skip: head its way whatever it costs short of a life.
    const int dir = c.edge >= 0 ? graph_.edges()[std::size_t(c.edge)].move.dir : shortMoves()[c.a].dir;
    if (sinceBetter_ > GIVE_UP_CHUNKS && v > DEAD_BELOW && dir == (target_.x < r.heroX ? -1 : 1))
        v += STUCK_PUSH + STUCK_PUSH_GROWTH * (sinceBetter_ - GIVE_UP_CHUNKS);
    if (v > r.best) {
        r.best = v;
        r.bestA = c.a;
        r.bestEdge = c.edge;
    }
}

int WalkPlanner::comeDown() {
    int elapsed = 0;
    for (int k = 0; k < LANDING_CHUNKS; ++k) {
        MainGame* l = runner_.level();
        if (!l || !l->getHero() || !l->getHero()->isOnAir() || l->lifecycle().state() != LevelLifecycle::PLAYING) break;
        apply({0, -1}, CHUNK / 2, false);
        elapsed += CHUNK / 2;
    }
    return elapsed;
}

double WalkPlanner::score(MainGame& L, const HeroStart& start) {
    if (!L.getHero() || L.lifecycle().state() == LevelLifecycle::DYING || L.getHero()->getLives() < start.lives) return DEAD;
    if (L.lifecycle().state() == LevelLifecycle::COMPLETED) return WON;
    double hx, hy;
    heroCentre(L, hx, hy);
    const double d = distance(L);
    const int cell = visitCell(hx, hy);
    const double seen = cell >= 0 && cell < int(visits_.size()) ? visits_[cell] : 0;
    // A burn on the way through a fire is worth taking while he has health to spare.
    const double hurt = L.getHero()->getHealth() > SPARE_HEALTH ? HURT_SPARE : HURT_LOW;
    // Coins count only while the key still needs them.
    const double coins = std::min<double>(L.getHero()->getCoins(), L.settings().numCoinsToGetKey) -
        std::min<double>(start.coins, L.settings().numCoinsToGetKey);
    const double kills =
        L.getHero()->getCoins() < L.settings().numCoinsToGetKey ? double(start.enemies) - double(Enemy::count) : 0;
    return -d + COIN_GAIN * coins + KILL_GAIN * kills + ITEM_GAIN * double(L.getHero()->heldItems().size() - start.items) -
        hurt * (start.health - L.getHero()->getHealth()) - REVISIT_COST * seen;
}
