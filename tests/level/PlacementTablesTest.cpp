// The four levels' settings and placement tables, against the level designer's copy of them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "levels/Castle.h"
#include "levels/City.h"
#include "levels/Desert.h"
#include "levels/Forest.h"
#include "level/LevelClass.h"
#include "controller/TezrinGame.h"
#include "level/WorldObjectRegistry.h"
#include "game/enemy/Enemy.h"
#include "game/item/DoorBase.h"
#include "game/item/SpecialItem.h"
#include "game/HeroBody.h"
#include "support/RuntimeFixture.h"

namespace {

std::shared_ptr<MainGame> makeLevel(const std::string& name) {
    // Blank pictures of the right size stand in for the built maps.
    static const std::map<std::string, std::pair<int, int>> sizes = {
        {"Desert", {4000, 400}}, {"City", {4000, 400}}, {"Forest", {4000, 900}}, {"Castle", {3000, 2000}}};
    auto [w, h] = sizes.at(name);
    auto& assets = rt::Runtime::get().assets();
    assets.addBitmap(name + "_map", std::make_shared<rt::BitmapData>(w, h, true, 0));
    assets.addBitmap(name + "_art", std::make_shared<rt::BitmapData>(w, h, true, 0));
    if (name == "Desert") return std::make_shared<Desert>();
    if (name == "City") return std::make_shared<City>();
    if (name == "Forest") return std::make_shared<Forest>();
    return std::make_shared<Castle>();
}

nlohmann::json tables() {
    std::ifstream in(std::string(TEZRIN_SOURCE_DIR) + "/assets/levels/placement-tables.json");
    EXPECT_TRUE(in.good()) << "assets/levels/placement-tables.json is missing";
    nlohmann::json j;
    if (in.good()) in >> j;
    return j;
}

class PlacementTables : public RuntimeTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The levels' own registrations, as the game makes them before its first level.
        (void)gameLevels();
        Enemy::count = 0;
    }
};

TEST_P(PlacementTables, RowsMatchTheDesignersTablesInOrder) {
    const std::string name = GetParam();
    const nlohmann::json data = tables()[name];
    ASSERT_FALSE(data.is_null());
    auto level = makeLevel(name);
    const std::pair<const char*, const PlacementTable*> all[] = {{"enemyPos", &level->enemyPos},
                                                                 {"itemPos", &level->itemPos},
                                                                 {"specialItemPos", &level->specialItemPos},
                                                                 {"trapPos", &level->trapPos},
                                                                 {"accessoriesPos", &level->accessoriesPos}};
    for (auto [key, table] : all) {
        SCOPED_TRACE(std::string(name) + "." + key);
        const nlohmann::json rows = data.contains(key) ? data[key] : nlohmann::json::array();
        ASSERT_EQ(table->size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& want = rows[i];
            const PlacementRow& got = (*table)[i];
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(want["n"].get<int>(), int(i + 1));
            EXPECT_EQ(got.cls, want["class"].get<std::string>());
            EXPECT_EQ(got.x, want["x"].get<double>());
            EXPECT_EQ(got.y, want["y"].get<double>());
            std::vector<double> args;
            if (want.contains("coins") && !want["coins"].is_null()) args.push_back(want["coins"].get<double>());
            for (const char* k : {"flames", "width", "height"})
                if (want.contains(k)) args.push_back(want[k].get<double>());
            EXPECT_EQ(got.args, args);
            // Every class of every table can be made (a stand-in until its own code exists).
            EXPECT_TRUE(WorldObjectRegistry::known(got.cls)) << got.cls;
        }
    }
}

TEST_P(PlacementTables, SettingsMatchAndTheDoorStartsAtTheLevelsPoint) {
    const std::string name = GetParam();
    const nlohmann::json s = tables()[name]["settings"];
    ASSERT_FALSE(s.is_null());
    auto level = makeLevel(name);
    EXPECT_EQ(level->levelName(), s["levelName"].get<std::string>());
    EXPECT_EQ(level->mapWidth, s["mapWidth"].get<double>());
    EXPECT_EQ(level->mapHeight, s["mapHeight"].get<double>());
    EXPECT_EQ(level->firstLevel, s["firstLevel"].get<bool>());
    EXPECT_EQ(level->numCoinsToGetKey, s["numCoinsToGetKey"].get<int>());
    EXPECT_EQ(level->numCoinsToGetExtraLives, 110);
    EXPECT_EQ(!level->bgSnd.empty(), s["music"].get<bool>());
    if (s["music"].get<bool>()) {
        EXPECT_DOUBLE_EQ(level->bgSndVol, s["bgSndVol"].get<double>());
        EXPECT_DOUBLE_EQ(level->bgSndOffset, s["bgSndOffset"].get<double>());
    }
    EXPECT_EQ(level->doorReturn.x, s["doorReturn"][0].get<double>());
    EXPECT_EQ(level->doorReturn.y, s["doorReturn"][1].get<double>());
    ASSERT_NE(level->background, nullptr);

    level->buildGame();
    ASSERT_NE(level->door, nullptr);
    ASSERT_NE(level->hero, nullptr);
    const double dx = s["doorStart"][0].get<double>(), dy = s["doorStart"][1].get<double>();
    EXPECT_EQ(level->door->x, dx);
    EXPECT_EQ(level->door->y, dy);
    // The hero waits at the door, its next position too, and is not in the world yet.
    EXPECT_EQ(level->hero->x, dx);
    EXPECT_EQ(level->hero->nextX, dx);
    EXPECT_EQ(level->hero->y, dy);
    EXPECT_EQ(level->hero->nextY, dy);
    EXPECT_EQ(level->hero->parent(), nullptr);
    // Every row became one object of its collection.
    EXPECT_EQ(level->enemies.size(), level->enemyPos.size());
    EXPECT_EQ(level->items.size(), level->itemPos.size() + 1);  // and the door
    EXPECT_EQ(level->specialItems.size(), level->specialItemPos.size());
    EXPECT_EQ(level->traps.size(), level->trapPos.size());
    EXPECT_EQ(level->accessories.size(), level->accessoriesPos.size());
    EXPECT_EQ(Enemy::count, int(level->enemyPos.size()));
    level.reset();
    EXPECT_EQ(Enemy::count, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlacementTables, ::testing::Values("Desert", "City", "Forest", "Castle"));

TEST_F(RuntimeTest, TheControllersListMakesTheFourLevelsInOrder) {
    const auto levels = gameLevels();
    ASSERT_EQ(levels.size(), 4u);
    auto game = std::make_shared<TezrinGame>();
    const char* names[] = {"Desert", "City", "Forest", "Castle"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(levels[std::size_t(i)].levelName, names[i]);
        makeLevel(names[i]);  // registers the blank pictures
        auto made = levels[std::size_t(i)].create(*game);
        auto* level = dynamic_cast<MainGame*>(made.get());
        ASSERT_NE(level, nullptr) << names[i];
        EXPECT_EQ(level->levelName(), names[i]);
        EXPECT_EQ(level->mainGame, game.get());
    }
}

}  // namespace
