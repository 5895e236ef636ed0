// Checks the built terrain of every level against its placement tables: the collision
// mask has the level's size and crisp alpha, the world is closed at the bottom, floors are
// thick enough not to be fallen through, every table enemy and door point lands a short drop
// below its point, the door and the signs stand on the ground where they are drawn, fixed
// items hang within a jump of standing ground, fires stand on ground, and the artwork is
// drawn where the mask is solid and nowhere much else.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/LevelNames.h"

namespace {

// Collision numbers the terrain has to respect.
constexpr int MAX_DROP = 60;  // a table object lands at most this far below its point
constexpr int MIN_THICKNESS = 24;  // a fall of 300 units/s over a 67 ms frame moves about 20
constexpr int THIN_TOLERANCE = 6;  // columns of a sloped corner that may be thinner
constexpr double JUMP_REACH = 175.0;  // a jump lifts the hero's feet ~119.6; his hit box tops 55.8 above them
constexpr int HERO_HEIGHT = 62;
constexpr int FOOTING = 2;  // a picture drawn standing at its point may have its ground this far below

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint8_t at(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Picture> loadAlpha(const std::string& path, std::string& error) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(raw, SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.alpha.resize(static_cast<std::size_t>(p.width) * p.height);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.alpha[static_cast<std::size_t>(y) * p.width + x] = pixels[y * rgba->pitch + x * 4 + 3];
    return p;
}

// The game's point test: a world point is solid where the mask is drawn; outside it is free.
class Mask {
public:
    explicit Mask(const Picture& p) : pic_(p) {}
    bool solid(double x, double y) const {
        if (x < 0 || y < 0) return false;
        int xi = static_cast<int>(x), yi = static_cast<int>(y);
        if (xi >= pic_.width || yi >= pic_.height) return false;
        return pic_.at(xi, yi) != 0;
    }
    // First whole y at or below y where either column is solid.
    std::optional<int> groundBelow(double x0, double x1, double y) const {
        for (int yy = std::max(0, static_cast<int>(y)); yy < pic_.height; ++yy)
            if (solid(x0, yy) || solid(x1, yy)) return yy;
        return std::nullopt;
    }
    // First solid point found in the box, sampled every 3 units.
    std::optional<std::pair<double, double>> solidIn(double x0, double y0, double x1, double y1) const {
        for (double y = y0; y <= y1; y += 3)
            for (double x = x0; x <= x1; x += 3)
                if (solid(x, y)) return std::make_pair(x, y);
        return std::nullopt;
    }
    int width() const { return pic_.width; }
    int height() const { return pic_.height; }

private:
    const Picture& pic_;
};

struct LevelData {
    nlohmann::json table;
    Picture map;
    Picture art;
    std::string error;
};

const nlohmann::json& allTables() {
    static nlohmann::json tables = [] {
        std::ifstream in(TEZRIN_SOURCE_DIR "/assets/levels/placement-tables.json");
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return tables;
}

const LevelData& level(const std::string& name) {
    static std::map<std::string, LevelData> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    LevelData& d = cache[name];
    const auto& tables = allTables();
    if (tables.is_discarded() || !tables.contains(name)) {
        d.error = "no tables for " + name + " in assets/levels/placement-tables.json";
        return d;
    }
    d.table = tables[name];
    std::string base = std::string(TEZRIN_ASSET_DIR) + "/levels/" + name;
    auto map = loadAlpha(base + "_map.png", d.error);
    auto art = map ? loadAlpha(base + "_art.png", d.error) : std::nullopt;
    if (map && art) {
        d.map = std::move(*map);
        d.art = std::move(*art);
    }
    return d;
}

std::string rowName(const char* table, const nlohmann::json& r) {
    std::ostringstream s;
    s << table << " row " << r["n"].get<int>() << " (" << r["class"].get<std::string>() << " at "
      << r["x"].get<double>() << "," << r["y"].get<double>() << ")";
    return s.str();
}

// Half-width and height of each enemy body.
std::pair<double, double> enemyBody(const std::string& cls) {
    if (cls == "FatGoblin" || cls == "FatGoblinRed") return {19, 25};
    if (cls == "Meteor") return {6, 12};
    return {16.5, 50};
}

struct ItemBox {
    double x0, y0, x1, y1;
};

ItemBox fixedItemBox(const std::string& cls, double x, double y) {
    if (cls == "Coin" || cls == "BlueCoin") return {x - 4.25, y - 12, x + 4.25, y - 4};
    if (cls == "Power") return {x - 6, y - 6, x + 2, y + 2};
    return {x - 6.25, y - 18.75, x + 6.25, y - 6.25};  // hearts and help signs: 25 x 25 cells
}

class LevelMapTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const auto& d = level(GetParam());
        ASSERT_TRUE(d.error.empty()) << d.error;
        data_ = &d;
    }
    const LevelData& d() const { return *data_; }
    Mask mask() const { return Mask(d().map); }

private:
    const LevelData* data_ = nullptr;
};

TEST_P(LevelMapTest, PicturesHaveTheLevelsSize) {
    const auto& s = d().table["settings"];
    EXPECT_EQ(d().map.width, s["mapWidth"].get<int>());
    EXPECT_EQ(d().map.height, s["mapHeight"].get<int>());
    EXPECT_EQ(d().art.width, d().map.width);
    EXPECT_EQ(d().art.height, d().map.height);
}

TEST_P(LevelMapTest, MaskAlphaIsEitherClearOrOpaque) {
    std::size_t partial = 0;
    for (auto a : d().map.alpha)
        if (a != 0 && a != 255) ++partial;
    EXPECT_EQ(partial, 0u) << "partly transparent mask pixels make the point test depend on rounding";
}

TEST_P(LevelMapTest, BottomIsClosedSoNothingFallsOutOfTheWorld) {
    Mask m = mask();
    int y = m.height() - 1;
    for (int x = 0; x < m.width(); ++x) {
        if (!m.solid(x, y)) {
            int end = x;
            while (end + 1 < m.width() && !m.solid(end + 1, y)) ++end;
            ADD_FAILURE() << "bottom row open from x=" << x << " to " << end;
            x = end;
        }
    }
}

TEST_P(LevelMapTest, FloorsAndCeilingsAreThickerThanOneFramesMove) {
    Mask m = mask();
    int failures = 0;
    for (int dir : {1, -1}) {
        for (int y = 0; y < m.height() && failures < 10; ++y) {
            int run = 0;
            for (int x = 0; x <= m.width(); ++x) {
                bool thin = false;
                int before = y - dir;
                if (x < m.width() && before >= 0 && before < m.height() && m.solid(x, y) && !m.solid(x, before)) {
                    for (int k = 0; k < MIN_THICKNESS; ++k) {
                        int yy = y + dir * k;
                        if (yy >= 0 && yy < m.height() && !m.solid(x, yy)) thin = true;
                    }
                }
                if (thin) {
                    ++run;
                } else {
                    if (run > THIN_TOLERANCE) {
                        ADD_FAILURE() << (dir > 0 ? "floor" : "ceiling") << " thinner than " << MIN_THICKNESS
                                      << " at x=" << x - run << ".." << x - 1 << ", y=" << y;
                        ++failures;
                    }
                    run = 0;
                }
            }
        }
    }
}

TEST_P(LevelMapTest, EnemiesStartInFreeSpaceAndLandAShortDropBelow) {
    Mask m = mask();
    for (const auto& r : d().table["enemyPos"]) {
        auto [half, h] = enemyBody(r["class"]);
        double x = static_cast<int>(r["x"].get<double>());
        double y = static_cast<int>(r["y"].get<double>());
        auto hit = m.solidIn(x - half + 1, y - h + 1, x + half - 1, y - 1);
        EXPECT_FALSE(hit) << rowName("enemyPos", r) << " starts inside ground";
        auto g = m.groundBelow(x + static_cast<int>(-half) + 1, x + static_cast<int>(half) - 1, y);
        ASSERT_TRUE(g) << rowName("enemyPos", r) << " has no ground below";
        EXPECT_LE(*g - y, MAX_DROP) << rowName("enemyPos", r) << " drops onto ground at y=" << *g;
    }
}

TEST_P(LevelMapTest, ContainersLandOnGroundOrOnEachOther) {
    Mask m = mask();
    if (!d().table.contains("specialItemPos")) return;
    for (const auto& r : d().table["specialItemPos"]) {
        double x = r["x"].get<double>(), y = r["y"].get<double>();
        bool spring = r["class"] == "SpringBox";
        auto g = spring ? m.groundBelow(x - 1, x + 1, y) : m.groundBelow(x - 16, x + 16, y);
        ASSERT_TRUE(g) << rowName("specialItemPos", r) << " has no ground below";
        // Stacked drums rest on the drums below them, so only the map's own ground is bounded here.
        double allowed = MAX_DROP;
        for (const auto& o : d().table["specialItemPos"])
            if (o["y"].get<double>() > y && std::abs(o["x"].get<double>() - x) < 30) allowed += 31;
        EXPECT_LE(*g - y, allowed) << rowName("specialItemPos", r);
        if (!spring) {
            EXPECT_FALSE(m.solidIn(x - 15, y - 28, x + 15, y - 2))
                << rowName("specialItemPos", r) << " starts inside ground";
        }
    }
}

TEST_P(LevelMapTest, DoorPointsAreFreeAndLandAShortDropBelow) {
    Mask m = mask();
    const auto& s = d().table["settings"];
    for (const char* key : {"doorStart", "doorReturn"}) {
        double x = s[key][0].get<double>(), y = s[key][1].get<double>();
        EXPECT_FALSE(m.solidIn(x - 19, y - 65, x + 19, y - 1)) << key << " starts inside ground";
        auto g = m.groundBelow(x - 19, x + 19, y);
        ASSERT_TRUE(g) << key << " has no ground below";
        EXPECT_LE(*g - y, MAX_DROP) << key << " lands at y=" << *g;
    }
}

// Columns of a picture drawn standing at (x, y), `half` wide either side, whose ground is not
// 0 to FOOTING units below its foot: there the picture floats or sinks into the terrain.
std::vector<int> footingGaps(const Mask& m, double x, double y, int half) {
    std::vector<int> gaps;
    for (int c = static_cast<int>(x) - half; c < static_cast<int>(x) + half; ++c) {
        auto g = m.groundBelow(c + 0.5, c + 0.5, y - 1);
        if (!g || *g < y || *g > y + FOOTING) gaps.push_back(c);
    }
    return gaps;
}

std::string columns(const std::vector<int>& cols) {
    std::ostringstream s;
    s << cols.size() << " columns from x=" << cols.front() << " to " << cols.back();
    return s.str();
}

TEST_P(LevelMapTest, DoorStandsOnTheGroundAtBothItsPoints) {
    Mask m = mask();
    const auto& s = d().table["settings"];
    for (const char* key : {"doorStart", "doorReturn"}) {
        auto gaps = footingGaps(m, s[key][0].get<double>(), s[key][1].get<double>(), 20);  // the door is 40 wide
        EXPECT_TRUE(gaps.empty()) << key << ": the door's foot is off the ground at " << columns(gaps);
    }
}

TEST_P(LevelMapTest, SignsAndSceneryStandOnTheGround) {
    // Half-width of the part that touches the ground: a help sign's post, the fountain's basin.
    const std::map<std::string, int> standing = {{"HelpCoin", 3}, {"HelpScore", 3}, {"WaterFountain", 40}};
    Mask m = mask();
    for (const char* table : {"itemPos", "accessoriesPos"}) {
        if (!d().table.contains(table)) continue;
        for (const auto& r : d().table[table]) {
            auto it = standing.find(r["class"].get<std::string>());
            if (it == standing.end()) continue;
            auto gaps = footingGaps(m, r["x"].get<double>(), r["y"].get<double>(), it->second);
            EXPECT_TRUE(gaps.empty()) << rowName(table, r) << " is off the ground at " << columns(gaps);
        }
    }
}

// Standing ground below a point: a solid surface with room for the hero above it.
std::optional<int> standingBelow(const Mask& m, double x, double y) {
    for (int yy = std::max(1, static_cast<int>(y)); yy < m.height(); ++yy) {
        if (m.solid(x, yy)) {
            for (int k = 1; k <= HERO_HEIGHT; ++k)
                if (m.solid(x, yy - k)) return std::nullopt;
            return yy;
        }
    }
    return std::nullopt;
}

TEST_P(LevelMapTest, FixedItemsHangWithinAJumpOfStandingGround) {
    Mask m = mask();
    for (const auto& r : d().table["itemPos"]) {
        std::string cls = r["class"];
        if (cls == "Lamp") continue;
        double x = r["x"].get<double>(), y = r["y"].get<double>();
        ItemBox b = fixedItemBox(cls, x, y);
        EXPECT_FALSE(m.solid((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2)) << rowName("itemPos", r) << " lies in ground";
        bool reachable = false;
        for (int dx = -80; dx <= 80 && !reachable; dx += 4) {
            auto g = standingBelow(m, x + dx, b.y0);
            reachable = g && *g - b.y1 < JUMP_REACH;
        }
        EXPECT_TRUE(reachable) << rowName("itemPos", r) << " is out of jump reach of any standing ground";
    }
}

TEST_P(LevelMapTest, LampFallsOntoStandingGround) {
    Mask m = mask();
    for (const auto& r : d().table["itemPos"]) {
        if (r["class"] != "Lamp") continue;
        double x = r["x"].get<double>(), y = r["y"].get<double>();
        EXPECT_FALSE(m.solidIn(x - 18, y - 11, x + 18, y + 11)) << rowName("itemPos", r) << " starts inside ground";
        auto g = m.groundBelow(x - 18, x + 18, y + 12);
        ASSERT_TRUE(g) << rowName("itemPos", r) << " falls out of the world";
        EXPECT_LE(*g - (y + 12), 3 * MAX_DROP) << rowName("itemPos", r);
    }
}

TEST_P(LevelMapTest, FiresStandOnGround) {
    Mask m = mask();
    for (const auto& r : d().table["trapPos"]) {
        double x = r["x"].get<double>(), y = r["y"].get<double>();
        EXPECT_FALSE(m.solid(x, y - 3)) << rowName("trapPos", r) << " is buried";
        EXPECT_TRUE(m.groundBelow(x, x, y) && *m.groundBelow(x, x, y) - y <= 6)
            << rowName("trapPos", r) << " floats above the ground";
    }
}

TEST_P(LevelMapTest, ArtworkIsDrawnWhereTheMaskIsSolid) {
    const auto& map = d().map;
    const auto& art = d().art;
    ASSERT_EQ(map.alpha.size(), art.alpha.size());
    std::size_t solid = 0, solidBare = 0, free = 0, freePainted = 0;
    for (std::size_t i = 0; i < map.alpha.size(); ++i) {
        if (map.alpha[i]) {
            ++solid;
            if (art.alpha[i] < 128) ++solidBare;
        } else {
            ++free;
            if (art.alpha[i] != 0) ++freePainted;
        }
    }
    ASSERT_GT(solid, 0u);
    ASSERT_GT(free, 0u);
    EXPECT_LT(static_cast<double>(solidBare) / solid, 0.002) << solidBare << " solid pixels have no artwork";
    EXPECT_LT(static_cast<double>(freePainted) / free, 0.03) << freePainted << " free pixels are painted";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelMapTest, ::testing::ValuesIn(levelNames()),
                         [](const auto& p) { return p.param; });

}  // namespace
