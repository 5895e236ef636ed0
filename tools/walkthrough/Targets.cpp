// What to go after next, how far it is, and when to give up on it.
#include "PlannerParts.h"

using namespace walkplan;

namespace {
// What he has gained, as one number that changes whenever he gains anything: coins weigh more
// than kills and kills more than items, so no two gains cancel out.
constexpr long long PROGRESS_COIN = 1000, PROGRESS_KILL = 10;
// A wander goes to a standing place the graph has a way to (frames) and this far away at least.
constexpr double REACHABLE = 1e5, WANDER_FAR = 400;
// The wander's own random numbers (a 64-bit linear congruential step; its high bits pick).
constexpr std::uint64_t WANDER_MUL = 6364136223846793005ULL, WANDER_ADD = 1442695040888963407ULL;
constexpr int WANDER_HIGH_BITS = 33;
// The boxes he must touch, above the feet: a goblin's reach either side, a container's size.
constexpr double ENEMY_HALF_WIDTH = 60, ENEMY_HEIGHT = 50;
constexpr double CONTAINER_HALF_WIDTH = 30, CONTAINER_HEIGHT = 40;
// The coin being fetched counts as still there while one lies this near where it was.
constexpr double SAME_COIN = 3;
// A target the graph has no way to is reached through free space, which is this much further.
constexpr double FREE_SPACE_DETOUR = 400;
// His distance to the target beside the graph (on a lift, in a jump's way): from a place within
// BESIDE_REACH, each unit off it counting BESIDE_FACTOR times, and BESIDE_EXTRA more; off the
// graph altogether it is the free space's (NO_FREE_WAY when it has none) and OFF_EXTRA more.
// Each is worse than the one before, so leaving the graph never looks like a short cut.
constexpr double BESIDE_REACH = 150, BESIDE_FACTOR = 2, BESIDE_EXTRA = 100;
constexpr double NO_FREE_WAY = 1e5, OFF_EXTRA = 200;
// Decisions in a row off the graph before it is explored again from where he is, and the fewest
// decisions between two explorations.
constexpr int OFF_GRAPH_CHUNKS = 8, REBUILD_CHUNKS = 100;
// Getting nearer by less than this is coming to rest, not progress.
constexpr double NEARER_BY = 4;
// A fire that always burns counts this many frames more: any way round is better, however long.
constexpr double TRAP_FRAMES = 1e6;
// A place given up on again rests twice as long, up to this many doublings.
constexpr int SKIP_DOUBLINGS = 5;
// Goblins this far above or below a place count for a pack there (PACK_REACH across).
constexpr double PACK_REACH_Y = 80;
}  // namespace

bool WalkPlanner::chooseTarget(MainGame& L, Target& t) {
    HeroBody& h = *L.getHero();
    double hx, hy;
    heroCentre(L, hx, hy);
    noteGain(h);
    if (chunks_ < wanderUntil_ && target_.kind == Target::Kind::Wander) {
        t = target_;
        return true;
    }
    if (chunks_ - gainChunk_ > STALL_CHUNKS && !graph_.empty() && wanderAway(L, t)) return true;
    // Low on health: a heart first, if one is there.
    if (h.getHealth() <= LOW_HEALTH && nearestHeart(L, hx, hy, t)) return true;
    if (h.getCoins() < L.settings().numCoinsToGetKey && !h.hasItem("ExitKey")) return coinTarget(L, hx, hy, t);
    if (!h.hasItem("ExitKey")) return itemTarget(L, GameItem::Role::ExitKey, Target::Kind::ExitKey, t);
    if (!h.hasItem("Lamp")) return itemTarget(L, GameItem::Role::Lamp, Target::Kind::Lamp, t);
    if (!L.door()) return false;
    t.kind = Target::Kind::Door;
    centreOf(*L.door(), t.x, t.y);
    t.box = boxOf(*L.door());
    return true;
}

void WalkPlanner::noteGain(const HeroBody& h) {
    const long long progress = h.getCoins() * PROGRESS_COIN + Enemy::count * PROGRESS_KILL + long(h.heldItems().size());
    if (progress != lastGain_) {
        lastGain_ = progress;
        gainChunk_ = chunks_;
    }
}

bool WalkPlanner::wanderAway(MainGame& L, Target& t) {
    // The targets near him all out of reach from here, or a goblin below a ledge he keeps hunting:
    // a walk to somewhere else on the graph shakes it up.
    HeroBody& h = *L.getHero();
    gainChunk_ = chunks_;
    // The graph was explored with the containers where they stood then; one broken or pushed
    // since opens or closes ways, so it is explored again from here first.
    if (!h.isOnAir() && graph_.build(L)) {
        avoidTraps(L);
        aim_ = graph_.toward(target_.box);
        lastBuild_ = chunks_;
        if (s_.verbose)
            std::fprintf(stderr, "frame %lld: explored again from %.0f,%.0f: %zu standing places\n",
                         runner_.nextFrame(), h.x, h.y, graph_.spotCount());
    }
    const auto here = graph_.spotAt(h.x, h.y, FROM_SPOT);
    const std::vector<double> gd = here ? graph_.from(*here) : std::vector<double>();
    std::vector<std::size_t> far;
    for (std::size_t i = 0; i < graph_.spotCount(); ++i)
        if (!gd.empty() && gd[i] < REACHABLE && std::hypot(graph_.spot(i).x - h.x, graph_.spot(i).y - h.y) > WANDER_FAR)
            far.push_back(i);
    if (far.empty()) return false;
    wanderSeed_ = wanderSeed_ * WANDER_MUL + WANDER_ADD;
    const auto& sp = graph_.spot(far[std::size_t(wanderSeed_ >> WANDER_HIGH_BITS) % far.size()]);
    t = {sp.x, sp.y - ABOVE_FEET, Target::Kind::Wander, sp.box};
    wanderUntil_ = chunks_ + WANDER_CHUNKS;
    if (s_.verbose)
        std::fprintf(stderr, "frame %lld: nothing gained for a while; off to %.0f,%.0f\n", runner_.nextFrame(), sp.x,
                     sp.y);
    return true;
}

bool WalkPlanner::nearestHeart(MainGame& L, double hx, double hy, Target& t) {
    const auto d = field_->from(hx, hy);
    double best = DistanceField::FAR;
    for (const auto& it : L.itemList())
        if (it->role() == GameItem::Role::Heart) {
            double x, y;
            centreOf(*it, x, y);
            if (skippedAt(x, y)) continue;
            if (const double dd = field_->in(d, x, y); dd < best) {
                best = dd;
                t = {x, y, Target::Kind::Heart, boxOf(*it)};
            }
        }
    return best != DistanceField::FAR;
}

struct WalkPlanner::Nearest {
    std::vector<double> field;  // through free space from him
    std::vector<double> graph;  // along the graph's moves from his standing place; empty off it
    double best = DistanceField::FAR;
    Target found;
};

bool WalkPlanner::coinTarget(MainGame& L, double hx, double hy, Target& t) {
    HeroBody& h = *L.getHero();
    // Keep the coin being fetched while it is there, so two coins at the same distance do not
    // take turns.
    if (target_.kind == Target::Kind::Coin && coinStillThere(L)) {
        t = target_;
        return true;
    }
    Nearest n;
    n.field = field_->from(hx, hy);
    const auto here = graph_.empty() ? std::nullopt : graph_.spotAt(h.x, h.y, FROM_SPOT);
    if (here) n.graph = graph_.from(*here);
    for (const auto& it : L.itemList())
        if (isCoin(*it)) {
            double x, y;
            centreOf(*it, x, y);
            consider(n, x, y, boxOf(*it), Target::Kind::Coin, PACK_DETOUR * double(crowdAt(L, x, y) >= PACK));
        }
    // Goblins leave coins behind: one close by is worth more than a coin far away. Low on
    // health, lately given up on, or just after a death, he leaves them alone while there are
    // coins to fetch; with none left they are the only source.
    if ((chunks_ >= noChaseUntil_ && chunks_ >= cautiousUntil_ && h.getHealth() > LOW_HEALTH) ||
        n.best == DistanceField::FAR)
        for (const auto& e : L.enemyList())
            // A goblin in a pack is fought last: three at once take more health than he has.
            consider(n, e->x, e->y - ABOVE_FEET,
                     rt::Rect{e->x - ENEMY_HALF_WIDTH, e->y - ENEMY_HEIGHT, 2 * ENEMY_HALF_WIDTH, ENEMY_HEIGHT},
                     Target::Kind::Enemy, ENEMY_DETOUR + PACK_DETOUR * double(crowdAt(L, e->x, e->y) >= PACK));
    // Containers hold coins too: worth the stones once nothing nearer is left.
    for (const auto& c : L.getSpecialItemList())
        consider(
            n, c->x, c->y - ABOVE_FEET,
            rt::Rect{c->x - CONTAINER_HALF_WIDTH, c->y - CONTAINER_HEIGHT, 2 * CONTAINER_HALF_WIDTH, CONTAINER_HEIGHT},
            Target::Kind::Container, CONTAINER_DETOUR);
    if (n.best == DistanceField::FAR) return false;
    t = n.found;
    return true;
}

bool WalkPlanner::coinStillThere(MainGame& L) const {
    for (const auto& it : L.itemList()) {
        double x, y;
        centreOf(*it, x, y);
        if (isCoin(*it) && std::hypot(x - target_.x, y - target_.y) < SAME_COIN) return true;
    }
    return false;
}

void WalkPlanner::consider(Nearest& n, double x, double y, const rt::Rect& box, Target::Kind what,
                           double detour) const {
    if (skippedAt(x, y)) return;
    // Along the moves he can make where the graph knows a way; through free space otherwise.
    double dd = n.graph.empty() ? ReachGraph::FAR : PX_PER_FRAME * graph_.costTo(n.graph, box);
    if (dd >= ReachGraph::FAR) dd = field_->in(n.field, x, y) + FREE_SPACE_DETOUR;
    dd += detour;
    if (dd < n.best) {
        n.best = dd;
        n.found = {x, y, what, box};
    }
}

bool WalkPlanner::itemTarget(MainGame& L, GameItem::Role role, Target::Kind kind, Target& t) {
    for (const auto& it : L.itemList())
        if (it->role() == role) {
            t.kind = kind;
            centreOf(*it, t.x, t.y);
            t.box = boxOf(*it);
            return true;
        }
    return false;
}

double WalkPlanner::distance(MainGame& L) {
    double hx, hy;
    heroCentre(L, hx, hy);
    double fd = field_->at(hx, hy);
    if (!std::isfinite(fd)) fd = NO_FREE_WAY;
    if (!aim_.empty())
        if (auto s = graph_.spotAt(L.getHero()->x, L.getHero()->y, NEAR_SPOT); s && aim_[*s] < ReachGraph::FAR)
            return PX_PER_FRAME * aim_[*s] + std::abs(graph_.spot(*s).x - L.getHero()->x);
    // Beside the graph (on a lift, in a jump's way): as far as the best place near him, and a little
    // more, so that leaving the graph never looks like a short cut.
    if (!aim_.empty()) {
        double best = ReachGraph::FAR;
        for (std::size_t i = 0; i < graph_.spotCount(); ++i) {
            const double dd = std::hypot(graph_.spot(i).x - L.getHero()->x, graph_.spot(i).y - L.getHero()->y);
            if (dd < BESIDE_REACH && aim_[i] < ReachGraph::FAR)
                best = std::min(best, PX_PER_FRAME * aim_[i] + BESIDE_FACTOR * dd + BESIDE_EXTRA);
        }
        if (best < ReachGraph::FAR) return best;
    }
    // Off the graph: the distance through free space, and a little worse than any place on it.
    return fd + OFF_EXTRA;
}

void WalkPlanner::afterMove() {
    if (MainGame* l = runner_.level(); l && l->getHero()) {
        double hx, hy;
        heroCentre(*l, hx, hy);
        const int cell = visitCell(hx, hy);
        if (cell >= 0 && cell < int(visits_.size())) ++visits_[cell];
        // Somewhere the graph never got to (knocked or carried off it): explore again from here.
        if (!graph_.empty() && !l->getHero()->isOnAir() && !graph_.spotAt(l->getHero()->x, l->getHero()->y, NEAR_SPOT))
            ++offGraph_;
        else
            offGraph_ = 0;
        if (offGraph_ > OFF_GRAPH_CHUNKS && chunks_ - lastBuild_ > REBUILD_CHUNKS) {
            lastBuild_ = chunks_;
            offGraph_ = 0;
            graph_.build(*l);
            avoidTraps(*l);
            aim_ = graph_.empty() ? std::vector<double>() : graph_.toward(target_.box);
            if (s_.verbose)
                std::fprintf(stderr, "frame %lld: explored again from %.0f,%.0f: %zu standing places\n",
                             runner_.nextFrame(), l->getHero()->x, l->getHero()->y, graph_.spotCount());
        }
        const double d = distance(*l);
        if (Enemy::count < startEnemies_) chaseChunks_ = 0;
        if (d < bestDist_ - NEARER_BY) {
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

void WalkPlanner::avoidTraps(MainGame& L) {
    // A fire that always burns kills at a touch (its damage is more than all his health): any way
    // round it is better, however long.
    std::vector<rt::Rect> boxes;
    for (const auto& t : L.trapList())
        if (t && !dynamic_cast<const Fire2*>(t.get()))
            if (auto b = HitBox::of(*t)) boxes.push_back(*b);
    graph_.avoid(boxes, TRAP_FRAMES);
}

bool WalkPlanner::skippedAt(double x, double y) const {
    auto it = skipped_.find({int(x), int(y)});
    if (it == skipped_.end()) return false;
    // Each time a place is given up on again it rests longer: a coin stuck in a wall stays out of
    // the way, while one behind a goblin gets its turn again.
    const auto n = skipCount_.find(it->first);
    const int times = n == skipCount_.end() ? 1 : n->second;
    return chunks_ - it->second < SKIP_CHUNKS << std::min(times - 1, SKIP_DOUBLINGS);
}

bool WalkPlanner::enemyNear(MainGame& L) {
    fireAt_ = false;
    for (const auto& e : L.enemyList())
        if (std::abs(e->x - L.getHero()->x) < FIREBALL_REACH_X && std::abs(e->y - L.getHero()->y) < FIREBALL_REACH_Y &&
            L.getHero()->getFireBalls() > 0)
            fireAt_ = true;
    for (const auto& e : L.enemyList()) {
        const double dx = e->x - L.getHero()->x, dy = e->y - L.getHero()->y;
        if (std::abs(dx) < STONE_REACH_X && std::abs(dy) < STONE_REACH_Y) return true;
    }
    // Drums and crates open to stones too, and their coins count while the key needs them.
    if (L.getHero()->getCoins() < L.settings().numCoinsToGetKey)
        for (const auto& c : L.getSpecialItemList())
            if (std::abs(c->x - L.getHero()->x) < CONTAINER_REACH_X && std::abs(c->y - L.getHero()->y) < CONTAINER_REACH_Y)
                return true;
    return false;
}

int WalkPlanner::crowdAt(MainGame& L, double x, double y) const {
    int n = 0;
    for (const auto& e : L.enemyList())
        if (std::abs(e->x - x) < PACK_REACH && std::abs(e->y - y) < PACK_REACH_Y) ++n;
    return n;
}
