// Every level can be played: the real hero, dropped out of the door onto the built collision
// picture, can walk and jump to every fixed item, the lamp, enough enemies and containers for the
// key, and the door's return point, and back to that point from the lamp. Also: his walk out of
// the door is never cut short, and a level with a wall too high to jump fails, naming the place.
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "hero/HeroFixture.h"
#include "levels/HeroReach.h"

namespace {

const nlohmann::json& tables() {
    static nlohmann::json t = [] {
        std::ifstream in(TEZRIN_SOURCE_DIR "/assets/levels/placement-tables.json");
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return t;
}

// The built mask as the game loads it: drawn where the PNG is not fully transparent.
std::shared_ptr<rt::BitmapData> loadMask(const std::string& level, std::string& error) {
    const std::string path = std::string(TEZRIN_ASSET_DIR) + "/levels/" + level + "_map.png";
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) {
        error = path + ": " + IMG_GetError();
        return nullptr;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    auto map = std::make_shared<rt::BitmapData>(rgba->w, rgba->h, true, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[std::size_t(y) * rgba->pitch + 4 * x + 3]) map->setPixel32(x, y, 0xFFFFFFFF);
    return map;
}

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
        level->mapWidth = map->width();
        level->mapHeight = map->height();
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
    EXPECT_GE(coins, s["numCoinsToGetKey"].get<int>());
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
     "(KnifeGoblin at 2655,250) and itemPos row 15 (Coin at 2700,230) on the right"},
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

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelReachTest, ::testing::Values("Desert", "City", "Forest", "Castle"),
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

}  // namespace
