// What to go after next, how far it is, and when to give up on it.
#include "PlannerParts.h"

using namespace walkplan;

bool WalkPlanner::chooseTarget(MainGame& L, Target& t) {
    HeroBody& h = *L.getHero();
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
        if (!L.getHero()->isOnAir() && graph_.build(L)) {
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
        for (const auto& it : L.itemList())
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
        if (best != DistanceField::FAR) return true;
    }
    if (h.getCoins() < L.settings().numCoinsToGetKey && !h.hasItem("ExitKey")) {
        // Keep the coin being fetched while it is there, so two coins at the same distance do not
        // take turns.
        if (target_.kind == Target::Kind::Coin) {
            for (const auto& it : L.itemList()) {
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
        for (const auto& it : L.itemList())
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
            for (const auto& e : L.enemyList())
                // A goblin in a pack is fought last: three at once take more health than he has.
                consider(e->x, e->y - 20, rt::Rect{e->x - 60, e->y - 50, 120, 50}, Target::Kind::Enemy,
                         ENEMY_DETOUR + PACK_DETOUR * double(crowdAt(L, e->x, e->y) >= PACK));
        // Containers hold coins too: worth the stones once nothing nearer is left.
        for (const auto& c : L.getSpecialItemList())
            consider(c->x, c->y - 20, rt::Rect{c->x - 30, c->y - 40, 60, 40}, Target::Kind::Container,
                     CONTAINER_DETOUR);
        return best != DistanceField::FAR;
    }
    if (!h.hasItem("ExitKey")) return pick(GameItem::Role::ExitKey, Target::Kind::ExitKey);
    if (!h.hasItem("Lamp")) return pick(GameItem::Role::Lamp, Target::Kind::Lamp);
    if (!L.door()) return false;
    t.kind = Target::Kind::Door;
    centreOf(*L.door(), t.x, t.y);
    t.box = boxOf(*L.door());
    return true;
}

double WalkPlanner::distance(MainGame& L) {
    double hx, hy;
    heroCentre(L, hx, hy);
    double fd = field_->at(hx, hy);
    if (!std::isfinite(fd)) fd = 1e5;
    if (!aim_.empty())
        if (auto s = graph_.spotAt(L.getHero()->x, L.getHero()->y, 14); s && aim_[*s] < ReachGraph::FAR)
            return PX_PER_FRAME * aim_[*s] + std::abs(graph_.spot(*s).x - L.getHero()->x);
    // Beside the graph (on a lift, in a jump's way): as far as the best place near him, and a little
    // more, so that leaving the graph never looks like a short cut.
    if (!aim_.empty()) {
        double best = ReachGraph::FAR;
        for (std::size_t i = 0; i < graph_.spotCount(); ++i) {
            const double dd = std::hypot(graph_.spot(i).x - L.getHero()->x, graph_.spot(i).y - L.getHero()->y);
            if (dd < 150 && aim_[i] < ReachGraph::FAR) best = std::min(best, PX_PER_FRAME * aim_[i] + 2 * dd + 100);
        }
        if (best < ReachGraph::FAR) return best;
    }
    // Off the graph: the distance through free space, and a little worse than any place on it.
    return fd + 200;
}

void WalkPlanner::afterMove() {
    if (MainGame* l = runner_.level(); l && l->getHero()) {
        double hx, hy;
        heroCentre(*l, hx, hy);
        const int cell = int(hx / VISIT_CELL) + int(hy / VISIT_CELL) * 1000;
        if (cell >= 0 && cell < int(visits_.size())) ++visits_[cell];
        // Somewhere the graph never got to (knocked or carried off it): explore again from here.
        if (!graph_.empty() && !l->getHero()->isOnAir() && !graph_.spotAt(l->getHero()->x, l->getHero()->y, 14))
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
                             runner_.nextFrame(), l->getHero()->x, l->getHero()->y, graph_.spotCount());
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

void WalkPlanner::avoidTraps(MainGame& L) {
    // A fire that always burns kills at a touch (its damage is more than all his health): any way
    // round it is better, however long.
    std::vector<rt::Rect> boxes;
    for (const auto& t : L.trapList())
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
        if (std::abs(e->x - x) < PACK_REACH && std::abs(e->y - y) < 80) ++n;
    return n;
}
