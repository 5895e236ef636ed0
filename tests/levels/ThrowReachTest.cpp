// Every goblin and drum can be hit from where the hero comes to it. Stones leave his hand at a fixed
// height (lower when he crouches), so a goblin down in a trench or at the foot of a slope may be out
// of every throw's way. For each goblin and drum of a level's table, the real body is set down where
// it lands from its row, and the real hero throws the real stone, standing and crouched, from every
// standing place the reach search finds on the side he comes from, within a throw's range of it; the
// level's own frame (its shot pass against its enemies and containers) decides whether it is hit.
// A target no throw reaches fails, named; a small level with a goblin in a deep trench shows it.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "access/LevelAccess.h"
#include "data/GameData.h"
#include "data/LevelNames.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/SwordGoblin.h"
#include "game/item/SpecialItem.h"
#include "hero/HeroFixture.h"
#include "level/EnemyObjects.h"
#include "level/ItemObjects.h"
#include "level/PlayerInput.h"
#include "level/WorldObjectRegistry.h"
#include "levels/BuiltLevel.h"
#include "reach/HeroReach.h"

namespace {

using builtlevel::loadMask;
using builtlevel::tables;

// Where the hero may throw from: far enough that the target is not already on him, near enough that
// a stone gets there before it falls or leaves the screen (it flies about 240 from a standing throw).
constexpr double THROW_MIN = 40, THROW_MAX = 260, THROW_RISE = 150;
constexpr int THROW_FRAMES = 90, SETTLE_FRAMES = 300;
// The target's reach box around its feet, for the search's "where does he first come near it".
constexpr double NEAR_SIDE = 40, NEAR_TALL = 60;

struct Target {
    std::string name;
    std::shared_ptr<Enemy> enemy;
    std::shared_ptr<SpecialItem> container;
    double x = 0, y = 0;  // where it stands once landed
    Mass& body() const { return enemy ? static_cast<Mass&>(*enemy) : static_cast<Mass&>(*container); }
};

class ThrowTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        EnemyObjects::registerAll();
        ItemObjects::registerAll();
        for (const char* s : {"goblin_attack", "goblin_death", "sword", "shield", "knife", "sand_rise",
                              "fat_goblin_attack", "fat_goblin_death", "drum_hit", "drum_break"})
            sound->define(s, 100);
        const struct {
            const char* name;
            int w, h;
        } sheets[] = {{"goblin_green", 200, 200},  {"goblin_red", 200, 200},     {"goblin_sand", 200, 250},
                      {"goblin_sword", 350, 200},  {"goblin_knife", 200, 250},   {"goblin_bazooka", 200, 200},
                      {"fat_goblin_green", 275, 120}, {"fat_goblin_red", 275, 120}, {"sand_particle", 250, 25},
                      {"drum", 35, 70},           {"particle", 10, 10}};
        for (const auto& sh : sheets)
            R().assets().addBitmap(sh.name, std::make_shared<rt::BitmapData>(sh.w, sh.h, true, 0));
        score_ = GameData::retrieve("score");
    }
    void TearDown() override {
        for (auto& t : made_) forget(t);
        made_.clear();
        // Hits score: leave the count as it was for the tests after this one.
        GameData::store("score", score_);
        HeroTest::TearDown();
    }

    // The level's collision picture; containers are the level's own solid bodies.
    void useMap(const rt::BitmapData& map) {
        level->settings().mapWidth = map.width();
        level->settings().mapHeight = map.height();
        level->collision().setMap(map);
    }

    // The table row's body, made by the game's registry and let fall (the vertical pass alone, so
    // that it lands where it stands and does not wander off) until it stands.
    std::optional<Target> make(const std::string& cls, double x, double y, std::vector<double> args,
                               const std::string& name) {
        auto obj = WorldObjectRegistry::create(cls, *level, {cls, x, y, std::move(args)});
        Target t;
        t.name = name;
        if (auto e = std::dynamic_pointer_cast<Enemy>(obj)) {
            level->addEnemy(e, std::trunc(x), std::trunc(y));
            t.enemy = e;
        } else if (auto s = std::dynamic_pointer_cast<SpecialItem>(obj)) {
            s->x = s->nextX = x;
            s->y = s->nextY = y;
            LevelAccess::specialItems(*level).push_back(s);
            level->addChild(s);
            t.container = s;
        } else {
            return std::nullopt;
        }
        Mass& b = t.body();
        for (int f = 0; f < SETTLE_FRAMES; ++f) {
            if (t.enemy) {
                level->getNextY(b);
                b.update();
            } else {
                level->collision().moveYThenX(b, DT);
            }
            if (f > 2 && !b.isOnAir()) break;
        }
        t.x = b.x;
        t.y = b.y;
        made_.push_back(t);
        return t;
    }
    void forget(Target& t) {
        if (t.enemy && level->enemyList().holds(t.enemy.get())) LevelAccess::enemies(*level).take(t.enemy.get());
        if (t.container && level->getSpecialItemList().holds(t.container.get()))
            LevelAccess::specialItems(*level).take(t.container.get());
        Mass& b = t.body();
        if (b.parent()) b.parent()->removeChild(&b);
    }
    // Kept on the spot it landed on: the question is whether its ground is in a throw's way.
    void hold(const Target& t) {
        Mass& b = t.body();
        b.x = b.nextX = t.x;
        b.y = b.nextY = t.y;
        b.setVtx(0);
        b.setVt(0);
    }
    // The level's decision, read off the target: it lost health, a sword goblin blocked the stone
    // with its shield, or it is gone.
    static bool wasHit(const Target& t, double health) {
        if (t.enemy)
            return t.enemy->getHealth() < health || t.enemy->getState() == SwordGoblin::SHIELD_ATTACK ||
                   !t.enemy->heldBy;
        return t.container->getHealth() < health || !t.container->heldBy;
    }
    static double healthOf(const Target& t) {
        return t.enemy ? t.enemy->getHealth() : double(t.container->getHealth());
    }

    // One throw from a standing place, facing the target, crouched or not.
    bool throwHits(const HeroReach::Spot& s, const Target& t, bool crouch) {
        const double health = healthOf(t);
        hero->x = hero->nextX = s.x;
        hero->y = hero->nextY = s.y;
        hero->setVtx(0);
        hero->setVt(0);
        hero->landed(DT);
        level->playerInput().steer(false, false, crouch);
        hero->setDir(t.x < s.x ? Mass::LEFT : Mass::RIGHT);
        hold(t);
        frame();  // the view follows him there
        hero->attack();
        bool hit = false;
        for (int f = 0; f < THROW_FRAMES && !hit; ++f) {
            hold(t);
            // Their shots would knock him about: this is about his.
            std::vector<Bullet*> shots;
            level->bulletList().forEach([&](const auto& b) { shots.push_back(b.get()); });
            for (Bullet* b : shots) b->explode(true);
            frame();
            hit = wasHit(t, health);
            if (f > 10 && level->heroBulletList().empty()) break;
        }
        // The stone gone and the gesture over before the next throw.
        for (int f = 0; f < 60 && (!level->heroBulletList().empty() || hero->getState() == Tezrin::ATTACK); ++f) {
            hold(t);
            frame();
        }
        level->playerInput().steer(false, false, false);
        return hit;
    }

    // Whether any throw from the places on the approach reaches it. `from` is where the search
    // first came near it (nothing when it never did: then either side will do).
    bool hittable(const Target& t, const std::vector<HeroReach::Spot>& spots, std::optional<HeroReach::Spot> from,
                  std::string* tried = nullptr) {
        int side = 0;  // -1: he comes from the left
        if (from && std::fabs(from->x - t.x) > 20) side = from->x < t.x ? -1 : 1;
        std::vector<HeroReach::Spot> near;
        for (const auto& s : spots) {
            const double dx = s.x - t.x;
            if (std::fabs(dx) < THROW_MIN || std::fabs(dx) > THROW_MAX || std::fabs(s.y - t.y) > THROW_RISE) continue;
            if (side != 0 && dx * side < 0) continue;
            near.push_back(s);
        }
        // Nearest first: most targets are hit from the first place tried.
        std::sort(near.begin(), near.end(), [&](const auto& a, const auto& b) {
            return std::hypot(a.x - t.x, a.y - t.y) < std::hypot(b.x - t.x, b.y - t.y);
        });
        for (const auto& s : near)
            for (bool crouch : {false, true})
                if (throwHits(s, t, crouch)) return true;
        if (tried) {
            std::ostringstream o;
            o << ": it stands at " << int(t.x) << "," << int(t.y) << "; " << near.size() << " places tried"
              << (side < 0 ? " on its left" : side > 0 ? " on its right" : " on both sides");
            if (!near.empty()) o << ", the nearest at " << int(near.front().x) << "," << int(near.front().y);
            *tried = o.str();
        }
        return false;
    }

    // The searcher's targets: the ground around each one's feet.
    static ReachTarget nearBox(const Target& t) {
        return {{t.x - NEAR_SIDE, t.y - NEAR_TALL, 2 * NEAR_SIDE, NEAR_TALL}, t.name};
    }

    std::vector<Target> made_;
    std::int32_t score_ = 0;
};

std::string rowName(const char* table, const nlohmann::json& r) {
    std::ostringstream s;
    s << table << " row " << r["n"].get<int>() << " (" << r["class"].get<std::string>() << " at "
      << r["x"].get<double>() << "," << r["y"].get<double>() << ")";
    return s.str();
}

// The goblins and drums no throw reaches yet, by level: the terrain work left to do. One not listed
// fails, and so does a listed one that is hit now.
struct KnownOutOfThrow {
    const char* level;
    const char* row;
};
const std::vector<KnownOutOfThrow> KNOWN_OUT_OF_THROW = {};

class LevelThrowTest : public ThrowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelThrowTest, EveryGoblinAndDrumIsWithinAThrowFromTheApproach) {
    ASSERT_FALSE(tables().is_discarded());
    const auto& table = tables()[GetParam()];
    std::string error;
    auto map = loadMask(GetParam(), error);
    ASSERT_TRUE(map) << error;
    useMap(*map);

    struct Row {
        std::string cls, name;
        double x, y;
        std::vector<double> args;
    };
    std::vector<Row> rows;
    for (const auto& r : table["enemyPos"]) rows.push_back({r["class"], rowName("enemyPos", r), r["x"], r["y"], {}});
    if (table.contains("specialItemPos"))
        for (const auto& r : table["specialItemPos"]) {
            if (r["class"] != "Drum" && r["class"] != "DrumGoblin") continue;
            std::vector<double> args;
            if (r["class"] == "Drum" && !r["coins"].is_null()) args.push_back(r["coins"].get<double>());
            rows.push_back({r["class"], rowName("specialItemPos", r), r["x"], r["y"], args});
        }

    // Where each one stands, every container in place at once so that stacked drums rest on each
    // other as they do in the level.
    std::vector<Target> targets;
    for (const Row& r : rows) {
        auto t = make(r.cls, r.x, r.y, r.args, r.name);
        ASSERT_TRUE(t) << r.name << ": no such class";
        targets.push_back(*t);
    }
    for (int f = 0; f < SETTLE_FRAMES; ++f)
        for (auto& t : targets)
            if (t.container) level->collision().moveYThenX(*t.container, DT);
    for (auto& t : targets) {
        t.x = t.body().x;
        t.y = t.body().y;
        forget(t);
    }

    // The places the hero stands on, searched on the bare terrain, as the other reach tests do.
    const auto& s = table["settings"];
    HeroReach reach(*level, *hero, [this] { frame(); });
    std::vector<ReachTarget> near;
    for (const auto& t : targets) near.push_back(nearBox(t));
    reach.setTargets(near);
    auto start = reach.settle(s["doorStart"][0], s["doorStart"][1]);
    ASSERT_TRUE(start);
    reach.explore({*start});
    const auto spots = reach.spots();

    std::vector<std::string> missed, why;
    for (auto& t : targets) {
        // Alone in the level, so that nothing else takes the stone.
        if (t.enemy)
            level->addEnemy(t.enemy, t.x, t.y);
        else {
            LevelAccess::specialItems(*level).push_back(t.container);
            level->addChild(t.container);
        }
        std::optional<HeroReach::Spot> from;
        if (reach.reached(t.name)) from = reach.reachedFrom(t.name);
        std::string tried;
        if (!hittable(t, spots, from, &tried)) missed.push_back(t.name), why.push_back(tried);
        forget(t);
    }

    std::string unknown;
    for (std::size_t i = 0; i < missed.size(); ++i) {
        const bool known = std::any_of(std::begin(KNOWN_OUT_OF_THROW), std::end(KNOWN_OUT_OF_THROW),
                                       [&](const auto& k) { return GetParam() == k.level && missed[i] == k.row; });
        if (!known) unknown += "\n  " + missed[i] + why[i];
    }
    EXPECT_TRUE(unknown.empty()) << GetParam() << ": no stone thrown from the way there hits" << unknown;
    for (const auto& k : KNOWN_OUT_OF_THROW) {
        if (GetParam() != k.level) continue;
        EXPECT_TRUE(std::find(missed.begin(), missed.end(), k.row) != missed.end())
            << GetParam() << ": " << k.row << " is hit now: drop it from KNOWN_OUT_OF_THROW";
    }
    RecordProperty("outOfThrow", int(missed.size()));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelThrowTest, ::testing::ValuesIn(levelNames()),
                         [](const auto& p) { return p.param; });

// A goblin on flat ground is hit standing; down a shallow dip only a crouched throw reaches it; at
// the bottom of a trench too narrow to throw from inside, nothing does.
TEST_F(ThrowTest, AGoblinInADeepTrenchIsOutOfEveryThrow) {
    struct Case {
        const char* what;
        double depth;
        bool standing, crouched;
    } cases[] = {{"flat ground", 0, true, true}, {"a dip 20 deep", 20, false, true}, {"a trench 80 deep", 80, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = terrain(1200, 400, {{0, 300, 1200, 100}});
        if (c.depth > 0) map.fillRect({600, 300, 100, c.depth}, 0);
        useMap(map);
        auto t = make("GreenGoblin", 650, 290 + c.depth, {}, "the goblin");
        ASSERT_TRUE(t);
        ASSERT_NEAR(t->y, 299 + c.depth, 1.5) << "the goblin stands on the bottom";
        const HeroReach::Spot spot{560, 299, {}};
        EXPECT_EQ(throwHits(spot, *t, false), c.standing);
        EXPECT_EQ(throwHits(spot, *t, true), c.crouched);

        HeroReach reach(*level, *hero, [this] { frame(); });
        reach.setTargets({nearBox(*t)});
        auto start = reach.settle(100, 299);
        ASSERT_TRUE(start);
        reach.explore({*start});
        ASSERT_TRUE(reach.reached(t->name));
        EXPECT_EQ(hittable(*t, reach.spots(), reach.reachedFrom(t->name)), c.crouched);
        forget(*t);
    }
}

}  // namespace
