// Every level can be played: the real hero, dropped out of the door onto the built collision
// picture, can walk and jump to every fixed item, the lamp, enough enemies and containers for the
// key and a quarter more, and the door's return point, and back to that point from the lamp.
// Also: his walk out of the door is never cut short, and a level with a wall too high to jump fails, naming the place;
// every walking line is walked both ways without an invisible wall, and every coin the game throws
// out comes to rest where he can reach it, outside the fires that always burn (each with the
// stretches still to fix, and a small level with a lip, a steep slope, a head-height edge, a pit and
// a fire that the two tests find).

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "data/LevelNames.h"
#include "hero/HeroFixture.h"
#include "levels/BuiltLevel.h"
#include "reach/HeroReach.h"
#include "level/HitBox.h"
#include "level/ItemObjects.h"
#include "level/LevelDrops.h"
#include "level/MapCollision.h"
#include "level/PlacementRow.h"
#include "game/item/GameItem.h"
#include "game/trap/fire/Fire2.h"
#include "runtime/Runtime.h"

namespace {

using builtlevel::loadMask;
using builtlevel::tables;

std::string rowName(const char* table, const nlohmann::json& r) {
    std::ostringstream s;
    s << table << " row " << r["n"].get<int>() << " (" << r["class"].get<std::string>() << " at "
      << r["x"].get<double>() << "," << r["y"].get<double>() << ")";
    return s.str();
}

// Coins a kind of enemy releases when it dies.
int enemyCoins(const std::string& cls) {
    static const std::map<std::string, int> coins = {{"GreenGoblin", 2}, {"RedGoblin", 5},    {"SandGoblin", 5},
                                                     {"SwordGoblin", 2}, {"KnifeGoblin", 2},  {"BazzokaGoblin", 2},
                                                     {"FatGoblin", 2},   {"FatGoblinRed", 3}, {"Meteor", 0}};
    auto it = coins.find(cls);
    return it == coins.end() ? 0 : it->second;
}

class ReachTest : public HeroTest {
protected:
    void useMap(const std::shared_ptr<rt::BitmapData>& map) {
        level->settings().mapWidth = map->width();
        level->settings().mapHeight = map->height();
        level->collision().setMap(*map);
        level->collision().setSpecialItems([this](std::vector<SolidBox>& out) { out = boxes; });
    }
    std::unique_ptr<HeroReach> reach() {
        return std::make_unique<HeroReach>(*level, *hero, [this] { frame(); });
    }
    const CollisionMask& mask() { return level->collision().mask(); }
    // The first solid row at or below y under any of the columns.
    std::optional<int> groundBelow(double x0, double x1, double y) {
        for (int yy = std::max(0, int(y)); yy < mask().height(); ++yy)
            for (double x = x0; x <= x1; x += 1)
                if (mask().solidAt(x, yy)) return yy;
        return std::nullopt;
    }
    std::string where(const HeroReach& r, double x, double y) {
        std::ostringstream s;
        if (auto n = r.nearestSpot(x, y))
            s << "; the nearest place the hero gets to is x " << int(n->x) << ", y " << int(n->y);
        return s.str();
    }
    std::vector<SolidBox> boxes;
};

class LevelReachTest : public ReachTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ReachTest::SetUp();
        ASSERT_FALSE(tables().is_discarded());
        table = tables()[GetParam()];
        std::string error;
        auto map = loadMask(GetParam(), error);
        ASSERT_TRUE(map) << error;
        useMap(map);
        placeContainers();
    }
    // Containers rest on the ground or on a lower one; spring boxes are taken as always springing.
    void placeContainers() {
        if (!table.contains("specialItemPos")) return;
        std::vector<nlohmann::json> rows(table["specialItemPos"].begin(), table["specialItemPos"].end());
        std::sort(rows.begin(), rows.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return a["y"].get<double>() > b["y"].get<double>();
        });
        for (const auto& r : rows) {
            const double x = r["x"], y = r["y"];
            const bool spring = r["class"] == "SpringBox";
            auto g = groundBelow(spring ? x - 1 : x - 16, spring ? x + 1 : x + 16, y);
            double rest = g ? *g : y;
            for (const SolidBox& b : boxes)
                if (b.y > y && b.box.x <= x + 8.75 && b.box.right() >= x - 8.75)
                    rest = std::min(rest, b.box.y + (spring ? 0 : 4.375));
            const rt::Rect box = spring ? rt::Rect{x - 18.75, rest - 23.75, 37.5, 27.5}
                                        : rt::Rect{x - 13.125, rest - 30.625, 26.25, 26.25};
            boxes.push_back({box, y, nullptr, spring});
            // Within reach when the hero gets beside it or onto it: it is shot open.
            containers.push_back(
                {{box.x - 10, box.y - 4, box.width + 20, box.height + 4}, rowName("specialItemPos", r)});
            containerRows.push_back(r);
        }
    }
    nlohmann::json table;
    std::vector<ReachTarget> containers;
    std::vector<nlohmann::json> containerRows;
};

TEST_P(LevelReachTest, EverythingTheLevelNeedsIsWithinTheHerosReach) {
    const auto& s = table["settings"];
    std::vector<ReachTarget> targets = containers;
    std::vector<std::pair<nlohmann::json, std::string>> items, enemies;
    std::string lamp;
    for (const auto& r : table["itemPos"]) {
        const std::string cls = r["class"], name = rowName("itemPos", r);
        const double x = r["x"], y = r["y"];
        if (cls == "Lamp") {
            // It falls like any loose item and rests where the hero picks it up.
            auto g = groundBelow(x - 18, x + 18, y + 12);
            ASSERT_TRUE(g) << name << " falls out of the world";
            targets.push_back({{x - 10, *g - 18.0, 20, 12}, name});
            lamp = name;
        } else if (cls == "Coin" || cls == "BlueCoin") {
            targets.push_back({{x - 4.25, y - 12, 8.5, 8}, name});
        } else if (cls == "Power") {
            targets.push_back({{x - 6, y - 6, 8, 8}, name});
        } else {
            targets.push_back({{x - 6.25, y - 18.75, 12.5, 12.5}, name});
        }
        items.push_back({r, name});
    }
    for (const auto& r : table["enemyPos"]) {
        const double x = int(r["x"].get<double>()), y = int(r["y"].get<double>());
        const bool fat = r["class"] == "FatGoblin" || r["class"] == "FatGoblinRed";
        const double half = fat ? 19 : 16.5, tall = fat ? 25 : 50;
        auto g = groundBelow(x - half + 1, x + half - 1, y);
        if (!g) continue;  // the placement test names it
        // Within reach once the hero can get close enough to shoot it or be touched by it.
        targets.push_back({{x - half - 24, *g - tall, 2 * half + 48, tall}, rowName("enemyPos", r)});
        enemies.push_back({r, rowName("enemyPos", r)});
    }
    const double rx = s["doorReturn"][0], ry = s["doorReturn"][1];
    auto returnGround = groundBelow(rx - 19, rx + 19, ry);
    ASSERT_TRUE(returnGround);
    const std::string doorReturn = "the door's return point";
    targets.push_back({{rx - 2, *returnGround - 36.3, 4, 6.6}, doorReturn});

    auto r = reach();
    r->setTargets(targets);
    auto start = r->settle(s["doorStart"][0], s["doorStart"][1]);
    ASSERT_TRUE(start) << "the hero never lands after leaving the door";
    r->explore({*start});
    // Figures for whoever tunes a level: in the test report (--gtest_output=xml), not on the console.
    RecordProperty("standingPlaces", int(r->spotCount()));
    // For a look at them over the level (tools/levels/overlay.py --spots).
    if (const char* dir = std::getenv("TEZRIN_REACH_SPOTS")) {
        nlohmann::json spots = nlohmann::json::array();
        for (const auto& p : r->spots()) spots.push_back({p.x, p.y});
        std::ofstream(std::string(dir) + "/" + GetParam() + "-spots.json") << spots.dump();
    }

    int coins = 0;
    for (const auto& [row, name] : items) {
        const double x = row["x"], y = row["y"];
        EXPECT_TRUE(r->reached(name)) << name << " is out of the hero's reach" << where(*r, x, y);
        if (!r->reached(name)) continue;
        coins += row["class"] == "Coin" ? 1 : row["class"] == "BlueCoin" ? 5 : 0;
    }
    for (std::size_t i = 0; i < containers.size(); ++i) {
        const auto& row = containerRows[i];
        if (!r->reached(containers[i].name)) continue;
        if (row["class"] == "Drum") coins += row["coins"].is_null() ? 5 : row["coins"].get<int>();
        if (row["class"] == "DrumGoblin") coins += 2 * enemyCoins("GreenGoblin");
    }
    std::string unreached;
    for (const auto& [row, name] : enemies)
        if (r->reached(name))
            coins += enemyCoins(row["class"]);
        else
            unreached += "\n  " + name;
    for (const auto& c : containers)
        if (!r->reached(c.name)) unreached += "\n  " + c.name;
    if (!unreached.empty()) RecordProperty("outOfReach", unreached);
    RecordProperty("coinsWithinReach", coins);
    // A quarter more than the key needs: a player who loses a few coins is not locked out.
    EXPECT_GE(coins, 1.25 * s["numCoinsToGetKey"].get<int>());
    EXPECT_TRUE(r->reached(doorReturn)) << doorReturn << " is out of reach" << where(*r, rx, ry);

    ASSERT_TRUE(r->reached(lamp)) << "the lamp is out of reach";
    auto back = reach();
    back->setTargets({targets.back()});
    back->explore({r->reachedFrom(lamp)});
    EXPECT_TRUE(back->reached(doorReturn)) << "no way back from the lamp to " << doorReturn << where(*back, rx, ry);
}

// The door's walk-out: one second at full speed to the right, never stopped by the ground.
TEST_P(LevelReachTest, WalkOutOfTheDoorCoversAHundredUnits) {
    const auto& s = table["settings"];
    // City keeps the door where every level first builds it.
    const double dx = GetParam() == "City" ? 30 : s["doorStart"][0].get<double>();
    const double dy = GetParam() == "City" ? 300 : s["doorStart"][1].get<double>();
    auto r = reach();
    auto start = r->settle(dx, dy);
    ASSERT_TRUE(start);
    hero->intro();
    runFor(1000);
    EXPECT_GE(hero->x - start->x, 98) << "the walk out stops at x " << hero->x << ", y " << hero->y;
}

// The ground the door stands on runs flat, with room overhead for the hero, across the door's
// width and 120 on: on the right of the start door, where the walk out goes, and on either side
// of the return point, which the hero walks into from wherever he comes.
constexpr double DOOR_HALF = 20, FLAT_AHEAD = 120, HERO_TALL = 62;

// The first column between x0 and x1 (walked from x0) where the ground is not level with `foot`
// or something stands in the hero's way above it; nothing when the whole run is flat and clear.
std::optional<double> firstUneven(const CollisionMask& m, double x0, double x1, int foot) {
    const double dir = x1 > x0 ? 1 : -1;
    for (double x = x0; dir * (x1 - x) >= 0; x += dir) {
        int y = foot - int(HERO_TALL);
        while (y <= foot + 2 && !m.solidAt(x, y)) ++y;
        if (y < foot - 1 || y > foot + 1) return x;
    }
    return std::nullopt;
}

// Where a table row leaves no room for the flat run, with the row that forces it.
struct FlatException {
    const char* level;
    const char* door;
    const char* why;
};
constexpr FlatException FLAT_EXCEPTIONS[] = {
    {"Desert", "start", "itemPos row 32 (HelpCoin at 240,270) stands 30 above the start door's ground, 110 on"},
    {"Desert", "return",
     "ground at 200 would bury itemPos rows 13 and 14 (Coins at 2500,250 and 2600,240) on the left, and enemyPos row "
     "19 "
     "(KnifeGoblin at 2700,250) and itemPos row 15 (Coin at 2700,230) on the right"},
};

TEST_P(LevelReachTest, GroundInFrontOfTheDoorsIsFlatFor120) {
    const auto& s = table["settings"];
    struct Door {
        const char* name;
        double x, y;
        bool eitherSide;
    };
    const Door doors[] = {{"start", s["doorStart"][0], s["doorStart"][1], false},
                          {"return", s["doorReturn"][0], s["doorReturn"][1], true}};
    for (const Door& d : doors) {
        const FlatException* exception = nullptr;
        for (const auto& e : FLAT_EXCEPTIONS)
            if (GetParam() == e.level && std::string(d.name) == e.door) exception = &e;
        auto foot = groundBelow(d.x, d.x, d.y - 2);
        ASSERT_TRUE(foot) << "no ground under the " << d.name << " door";
        const auto right = firstUneven(mask(), d.x - DOOR_HALF, d.x + FLAT_AHEAD, *foot);
        const auto left = firstUneven(mask(), d.x + DOOR_HALF, d.x - FLAT_AHEAD, *foot);
        const bool flat = !right || (d.eitherSide && !left);
        if (exception) {
            EXPECT_FALSE(flat) << "the " << d.name << " door's ground is flat now: drop its exception";
            continue;
        }
        EXPECT_TRUE(flat) << "the ground in front of the " << d.name << " door (" << d.x << "," << d.y
                          << ") is uneven at x " << (right ? *right : 0)
                          << (d.eitherSide
                                  ? " on the right and at x " + std::to_string(int(left ? *left : 0)) + " on the left"
                                  : "");
    }
}

// Walking means walking: the real hero, set down on every walking line of the level (the standing
// places the reach search finds, one every WALK_SPACING along each height) and walked both ways, never
// stands still with the key held unless a wall that looks like one stops him (wallAhead), or the
// level's edge. A stall anywhere else is an invisible wall.
struct Stall {
    double x, y;
    int dir;
};

constexpr double WALK_SPACING = 30, MAX_STEP = 4;
constexpr int WALK_FRAMES = 50, STALL_FRAMES = 8;
constexpr double STALL_PROGRESS = 2;  // units in STALL_FRAMES; the walk covers about 13

// Whether what stops him is a wall a player sees as one: solid within six units ahead of his front
// probe (his feet test a step four ahead) anywhere from a step above his feet up to three quarters of his height (ground rising more
// than a step, a vertical face, a ledge at his waist). Only his feet caught (a lip, a slope too
// steep in a few pixels) or only his head (a platform's edge) is an invisible wall.
bool wallAhead(const CollisionMask& m, const Tezrin& h, int dir) {
    const double front = h.x + (dir > 0 ? std::trunc(h.rSide) : std::trunc(h.lSide)) + dir;
    const int foot = int(std::floor(h.y + h.bSide));
    const int top = int(std::floor(h.y + h.bSide - 0.75 * (h.bSide - h.tSide)));
    for (int k = 0; k <= int(MapCollision::CLIMB_AHEAD) + 2; ++k)
        for (int y = foot - int(MAX_STEP) - 1; y >= top; --y)
            if (m.solidAt(front + dir * k, y)) return true;
    return false;
}

std::vector<Stall> walkEveryLine(MainGame& level, Tezrin& hero, HeroReach& r, const std::function<void()>& frame,
                                 const CollisionMask& m) {
    std::vector<HeroReach::Spot> spots = r.spots();
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) {
        return std::lround(a.y) != std::lround(b.y) ? a.y < b.y : a.x < b.x;
    });
    std::vector<HeroReach::Spot> starts;
    for (const auto& s : spots) {
        bool near = false;
        for (auto it = starts.rbegin(); it != starts.rend() && std::fabs(it->y - s.y) < 3; ++it)
            if (std::fabs(it->x - s.x) < WALK_SPACING) near = true;
        if (!near) starts.push_back(s);
    }
    std::vector<Stall> stalls;
    for (const auto& s : starts)
        for (int dir : {-1, 1}) {
            hero.x = hero.nextX = s.x;
            hero.y = hero.nextY = s.y;
            hero.setVtx(0);
            hero.setVt(0);
            hero.landed(1.0 / 60);
            std::vector<double> xs;
            for (int f = 0; f < WALK_FRAMES; ++f) {
                level.playerInput().steer(dir < 0, dir > 0, false);
                frame();
                if (hero.isOnAir()) break;  // off an edge: a fall, not a stall
                xs.push_back(hero.x);
                const int n = int(xs.size());
                if (n <= STALL_FRAMES + 4) continue;  // still speeding up
                if (dir * (xs[n - 1] - xs[n - 1 - STALL_FRAMES]) >= STALL_PROGRESS) continue;
                if (hero.x < 30 || hero.x > level.settings().mapWidth - 30 || wallAhead(m, hero, dir)) break;
                stalls.push_back({hero.x, hero.y, dir});
                break;
            }
            level.playerInput().steer(false, false, false);
        }
    // One report per place: walks from neighbouring starts stop at the same stall.
    std::vector<Stall> distinct;
    for (const Stall& st : stalls) {
        bool seen = false;
        for (const Stall& d : distinct)
            if (d.dir == st.dir && std::fabs(d.x - st.x) < 8 && std::fabs(d.y - st.y) < 8) seen = true;
        if (!seen) distinct.push_back(st);
    }
    return distinct;
}

std::string describe(const std::vector<Stall>& stalls) {
    std::ostringstream s;
    for (const Stall& st : stalls)
        s << "\n  walking " << (st.dir < 0 ? "left" : "right") << ", stuck at x " << int(st.x) << ", y " << int(st.y);
    return s.str();
}

// The invisible walls the levels still have, each a stretch of stalls (both ends inclusive): the
// terrain work left to do. A stall outside them fails, and so does a stretch with no stall left.
struct KnownWall {
    const char* level;
    int dir;
    double x0, x1, y0, y1;
    const char* what;
};
// None left today; a stretch found later goes here as {level, dir, x0, x1, y0, y1, what}.
const std::vector<KnownWall> KNOWN_WALLS = {};

bool within(const KnownWall& w, const Stall& st) {
    return w.dir == st.dir && st.x >= w.x0 && st.x <= w.x1 && st.y >= w.y0 && st.y <= w.y1;
}

TEST_P(LevelReachTest, EveryWalkingLineIsWalkedBothWaysWithoutAnInvisibleWall) {
    const auto& s = table["settings"];
    boxes.clear();  // the terrain alone: containers are walls that look like walls
    auto r = reach();
    auto start = r->settle(s["doorStart"][0], s["doorStart"][1]);
    ASSERT_TRUE(start);
    r->explore({*start});
    const auto stalls = walkEveryLine(*level, *hero, *r, [this] { frame(); }, mask());
    std::vector<Stall> unknown;
    for (const Stall& st : stalls) {
        bool known = false;
        for (const KnownWall& w : KNOWN_WALLS)
            if (GetParam() == w.level && within(w, st)) known = true;
        if (!known) unknown.push_back(st);
    }
    EXPECT_TRUE(unknown.empty()) << GetParam() << ": " << unknown.size() << " invisible walls" << describe(unknown);
    for (const KnownWall& w : KNOWN_WALLS) {
        if (GetParam() != w.level) continue;
        const bool still = std::any_of(stalls.begin(), stalls.end(), [&](const Stall& st) { return within(w, st); });
        EXPECT_TRUE(still) << GetParam() << ": " << w.what << " (x " << w.x0 << " to " << w.x1
                           << ") is walked now: drop it from KNOWN_WALLS";
    }
    RecordProperty("invisibleWalls", int(stalls.size()));
}

// Nothing the game drops is lost: a coin thrown out the way goblins and drums throw theirs (the
// game's own release, at the steepest angles either way and straight up), from every reachable
// standing place 10 apart, is left to settle, and the hero must reach where it rests without
// stepping into a fire that always burns.
constexpr double DROP_SPACING = 10, DROP_RISE = 10;
constexpr int SETTLE_FRAMES = 3600, STILL_FRAMES = 10;
constexpr double STILL_MOVE = 0.01;

struct LostCoin {
    double fromX, fromY, x, y;
};

// The flames of the fires that never go out (a Fire2 burns only part of the time), set up by the
// level from its trap rows: they kill the hero at a touch, so nothing is reached from inside them.
std::vector<rt::Rect> alwaysBurning(MainGame& level, const std::vector<PlacementRow>& traps) {
    level.settings().trapPos = traps;
    level.createTraps();
    std::vector<rt::Rect> flames;
    for (const auto& t : level.trapList())
        if (!dynamic_cast<const Fire2*>(t.get()))
            if (auto box = HitBox::of(*t)) flames.push_back(*box);
    return flames;
}

std::vector<PlacementRow> trapRows(const nlohmann::json& table) {
    std::vector<PlacementRow> rows;
    if (!table.contains("trapPos")) return rows;
    for (const auto& r : table["trapPos"]) {
        PlacementRow row{r["class"], r["x"], r["y"], {}};
        for (const char* k : {"flames", "width", "height"})
            if (r.contains(k) && r[k].is_number()) row.args.push_back(r[k]);
        rows.push_back(row);
    }
    return rows;
}

std::vector<LostCoin> dropEverywhere(MainGame& level, Tezrin& hero, const std::vector<HeroReach::Spot>& spots,
                                     const std::vector<rt::Rect>& flames = {}) {
    std::vector<HeroReach::Spot> from;
    for (const auto& s : spots) {
        bool near = false;
        for (const auto& f : from)
            if (std::fabs(f.y - s.y) < 3 && std::fabs(f.x - s.x) < DROP_SPACING) near = true;
        if (!near) from.push_back(s);
    }
    struct Drop {
        HeroReach::Spot from;
        std::shared_ptr<GameItem> coin;
    };
    std::vector<Drop> drops;
    for (const auto& f : from)
        for (double deg : {45.0, 90.0, 135.0}) {
            const auto before = level.itemList().size();
            level.drops().releaseCoin("Coin", f.x, f.y - DROP_RISE, deg, deg);
            if (level.itemList().size() > before) drops.push_back({f, level.itemList().back()});
        }
    // Each coin takes the level's own step for a loose item on screen (terrain, then a fire it fell
    // into), frame by frame (the level itself does not run: its hero would pick them up, and its camera would leave most of
    // them off screen, where items wait), until all of them have lain still for a while: a coin
    // dropped from high up bounces and slides on for many seconds, and where it is in flight says
    // nothing. One that never stops (bouncing in a pocket) is taken where it is at the end.
    std::vector<int> stillFor(drops.size(), 0);
    level.dTime = 1.0 / 60;
    for (int n = 0; n < SETTLE_FRAMES; ++n) {
        // The runtime's clock moves on with the coins: fires that come and go keep their cycle.
        rt::Runtime::get().frame();
        bool settled = true;
        for (std::size_t i = 0; i < drops.size(); ++i) {
            if (stillFor[i] >= STILL_FRAMES) continue;  // nothing moves a coin at rest again
            GameItem& c = *drops[i].coin;
            const double x = c.x, y = c.y;
            level.moveLooseItem(c);
            stillFor[i] = std::fabs(c.x - x) < STILL_MOVE && std::fabs(c.y - y) < STILL_MOVE ? stillFor[i] + 1 : 0;
            settled = settled && stillFor[i] >= STILL_FRAMES;
        }
        if (settled) break;
    }
    // Within reach when the hero, standing on one of the places the search found, touches it:
    // standing places lie a few units apart along every walkable stretch; one where his own hit
    // box meets a fire that never goes out is no place to pick anything up from.
    std::vector<HeroReach::Spot> safe;
    for (const auto& s : spots) {
        hero.x = hero.nextX = s.x;
        hero.y = hero.nextY = s.y;
        const auto body = HitBox::of(hero);
        if (!body || std::none_of(flames.begin(), flames.end(), [&](const rt::Rect& f) { return f.intersects(*body); }))
            safe.push_back(s);
    }
    std::vector<LostCoin> lost;
    for (const auto& d : drops) {
        const auto& c = *d.coin;
        const rt::Rect box{c.x - 4.25, c.y - 12, 8.5, 8};
        const bool reached = std::any_of(safe.begin(), safe.end(), [&](const HeroReach::Spot& s) {
            const rt::Rect standing{s.x - Tezrin::BODY_W / 2 - 3, s.y - Tezrin::BODY_H, Tezrin::BODY_W + 6, Tezrin::BODY_H};
            return standing.intersects(box);
        });
        if (!reached) lost.push_back({d.from.x, d.from.y, c.x, c.y});
    }
    return lost;
}

std::string describe(const std::vector<LostCoin>& lost) {
    std::ostringstream s;
    for (const LostCoin& c : lost)
        s << "\n  thrown from " << int(c.fromX) << "," << int(c.fromY) << ", rests out of reach at " << int(c.x) << ","
          << int(c.y);
    return s.str();
}

// How many of the thrown coins come to rest out of reach, per level: none since the fires toss out
// what falls in. A level's work left would go here (the failure lists where they rest). More
// fails; fewer asks for the figure to come down.
struct KnownLost {
    const char* level;
    int coins;
};
constexpr KnownLost KNOWN_LOST[] = {{"Desert", 0}, {"City", 0}, {"Forest", 0}, {"Castle", 0}};

TEST_P(LevelReachTest, EveryCoinTheGameDropsRestsWithinReach) {
    ItemObjects::registerAll();
    const auto& s = table["settings"];
    boxes.clear();
    auto r = reach();
    auto start = r->settle(s["doorStart"][0], s["doorStart"][1]);
    ASSERT_TRUE(start);
    r->explore({*start});
    const auto lost = dropEverywhere(*level, *hero, r->spots(), alwaysBurning(*level, trapRows(table)));
    int known = -1;
    for (const KnownLost& k : KNOWN_LOST)
        if (GetParam() == k.level) known = k.coins;
    ASSERT_GE(known, 0) << GetParam() << " has no row in KNOWN_LOST";
    EXPECT_LE(int(lost.size()), known) << GetParam() << ": " << lost.size() << " coins lost" << describe(lost);
    EXPECT_GE(int(lost.size()), known) << GetParam() << ": only " << lost.size()
                                       << " coins lost now: lower its row in KNOWN_LOST";
    RecordProperty("coinsLost", int(lost.size()));
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelReachTest, ::testing::ValuesIn(levelNames()),
                         [](const auto& p) { return p.param; });

// A small level whose only way on is over a wall 140 high: the search must stop at its foot.
TEST_F(ReachTest, WallTooHighToJumpIsFoundAndNamed) {
    auto map = std::make_shared<rt::BitmapData>(terrain(1200, 400, {{0, 300, 1200, 100}, {600, 160, 40, 140}}));
    useMap(map);
    auto r = reach();
    r->setTargets({{{898, 280, 8, 8}, "the coin past the wall"}, {{498, 280, 8, 8}, "the coin before the wall"}});
    auto start = r->settle(100, 300);
    ASSERT_TRUE(start);
    r->explore({*start});
    EXPECT_TRUE(r->reached("the coin before the wall"));
    EXPECT_FALSE(r->reached("the coin past the wall"));
    const auto stuck = r->nearestSpot(900, 300);
    ASSERT_TRUE(stuck);
    EXPECT_NEAR(stuck->x, 600 - 14, 3) << "the search should stop at the wall's foot";
    EXPECT_NE(where(*r, 900, 300).find("x 58"), std::string::npos) << where(*r, 900, 300);
}

// The same wall lowered to 100 is jumped.
TEST_F(ReachTest, WallLowEnoughToJumpIsCleared) {
    auto map = std::make_shared<rt::BitmapData>(terrain(1200, 400, {{0, 300, 1200, 100}, {600, 200, 40, 100}}));
    useMap(map);
    auto r = reach();
    r->setTargets({{{898, 280, 8, 8}, "the coin past the wall"}});
    auto start = r->settle(100, 300);
    ASSERT_TRUE(start);
    r->explore({*start});
    EXPECT_TRUE(r->reached("the coin past the wall"));
}

// A small level with a lip the feet cannot take (3 high, and 3 more six on), a stretch sloping 3 in
// 5, a platform whose edge meets the hero's head, and a real wall; then a shaft too narrow for the
// hero, a fire that always burns and one that goes out: the walking test finds the first three and
// not the wall, the drop test the coins in the shaft, under the platform and in the first fire.
TEST_F(ReachTest, TheWalkingAndDropTestsFindALipASlopeAHeadHeightEdgeAndAPit) {
    ItemObjects::registerAll();
    auto map = std::make_shared<rt::BitmapData>(terrain(2000, 400, {{0, 300, 2000, 100}}));
    map->fillRect({300, 297, 6, 3}, 0xFF806040);  // the lip
    map->fillRect({306, 294, 120, 6}, 0xFF806040);
    for (int i = 0; i < 20; ++i)  // 3 up for every 5 across, from x 600
        map->fillRect({600.0 + 5 * i, 294.0 - 3 * i, 5, 6 + 3.0 * i}, 0xFF806040);
    map->fillRect({700, 234, 300, 66}, 0xFF806040);
    map->fillRect({1200, 233, 150, 10}, 0xFF806040);  // the platform, its underside 57 over the ground
    map->fillRect({1500, 240, 20, 60}, 0xFF806040);  // a wall, 60 high
    map->fillRect({1700, 300, 22, 80}, 0);  // the shaft
    useMap(map);
    auto r = reach();
    auto start = r->settle(100, 300);
    ASSERT_TRUE(start);
    r->explore({*start});
    const auto stalls = walkEveryLine(*level, *hero, *r, [this] { frame(); }, mask());
    auto stalledNear = [&](double x0, double x1, int dir) {
        return std::any_of(stalls.begin(), stalls.end(),
                           [&](const Stall& st) { return st.dir == dir && st.x >= x0 && st.x <= x1; });
    };
    EXPECT_TRUE(stalledNear(270, 300, +1)) << "the lip" << describe(stalls);
    EXPECT_TRUE(stalledNear(560, 700, +1)) << "the slope" << describe(stalls);
    EXPECT_TRUE(stalledNear(1170, 1200, +1)) << "the platform's edge" << describe(stalls);
    EXPECT_FALSE(stalledNear(1460, 1500, +1)) << "the wall looks like one" << describe(stalls);
    EXPECT_FALSE(stalledNear(1520, 1560, -1)) << "the wall looks like one" << describe(stalls);

    // Coins slide on along the ground: some come to rest under the platform, where the hero cannot
    // stand, and some in the shaft. A fire tosses out what falls in (the one that goes out, too,
    // what lands in it while it burns), so none rests in either.
    const auto flames = alwaysBurning(*level, {{"Fire2", 1600, 300, {60, 30, 25}}, {"Fire", 1850, 300, {60, 30, 25}}});
    ASSERT_EQ(flames.size(), 1u) << "the fire that goes out is no hazard for good";
    const auto lost = dropEverywhere(*level, *hero, r->spots(), flames);
    auto inShaft = [](const LostCoin& c) { return c.x >= 1700 && c.x <= 1722 && c.y > 300; };
    auto underPlatform = [](const LostCoin& c) { return c.x >= 1190 && c.x <= 1360 && c.y > 290 && c.y <= 300; };
    EXPECT_TRUE(std::any_of(lost.begin(), lost.end(), inShaft)) << describe(lost);
    EXPECT_TRUE(std::any_of(lost.begin(), lost.end(), underPlatform)) << describe(lost);
    for (const LostCoin& c : lost) EXPECT_TRUE(inShaft(c) || underPlatform(c)) << describe({c});
}

}  // namespace
