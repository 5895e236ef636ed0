// The levels made from their tables: the settings of the file, every row an object, the order of play.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/LevelNames.h"
#include "levels/LevelTables.h"
#include "levels/LevelClasses.h"
#include "levels/TableLevel.h"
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
    const LevelTables* t = findLevelTables(name);
    if (!t) return nullptr;
    // Blank pictures of the right size stand in for the built maps.
    const int w = int(t->mapWidth), h = int(t->mapHeight);
    auto& assets = rt::Runtime::get().assets();
    assets.addBitmap(name + "_map", std::make_shared<rt::BitmapData>(w, h, true, 0));
    assets.addBitmap(name + "_art", std::make_shared<rt::BitmapData>(w, h, true, 0));
    return std::make_shared<TableLevel>(*t);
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

TEST_P(PlacementTables, EveryClassOfEveryTableCanBeMade) {
    const LevelTables* t = findLevelTables(GetParam());
    ASSERT_NE(t, nullptr);
    for (const PlacementTable* table : {&t->enemyPos, &t->itemPos, &t->specialItemPos, &t->trapPos, &t->accessoriesPos})
        for (const PlacementRow& row : *table) EXPECT_TRUE(WorldObjectRegistry::known(row.cls)) << row.cls;
}

TEST_P(PlacementTables, SettingsMatchAndTheDoorStartsAtTheLevelsPoint) {
    const std::string name = GetParam();
    const nlohmann::json s = tables()[name]["settings"];
    ASSERT_FALSE(s.is_null());
    auto level = makeLevel(name);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelName(), s["levelName"].get<std::string>());
    EXPECT_EQ(level->settings().mapWidth, s["mapWidth"].get<double>());
    EXPECT_EQ(level->settings().mapHeight, s["mapHeight"].get<double>());
    EXPECT_EQ(level->settings().firstLevel, s["firstLevel"].get<bool>());
    EXPECT_EQ(level->settings().numCoinsToGetKey, s["numCoinsToGetKey"].get<int>());
    EXPECT_EQ(level->settings().numCoinsToGetExtraLives, 110);
    EXPECT_EQ(!level->settings().bgSnd.empty(), s["music"].get<bool>());
    if (s["music"].get<bool>()) {
        EXPECT_DOUBLE_EQ(level->settings().bgSndVol, s["bgSndVol"].get<double>());
        EXPECT_DOUBLE_EQ(level->settings().bgSndOffset, s["bgSndOffset"].get<double>());
    }
    EXPECT_EQ(level->settings().doorReturn.x, s["doorReturn"][0].get<double>());
    EXPECT_EQ(level->settings().doorReturn.y, s["doorReturn"][1].get<double>());
    ASSERT_NE(level->settings().background, nullptr);

    level->buildGame();
    ASSERT_NE(level->door(), nullptr);
    ASSERT_NE(level->getHero(), nullptr);
    const double dx = s["doorStart"][0].get<double>(), dy = s["doorStart"][1].get<double>();
    EXPECT_EQ(level->door()->x, dx);
    EXPECT_EQ(level->door()->y, dy);
    // The hero waits at the door, its next position too, and is not in the world yet.
    EXPECT_EQ(level->getHero()->x, dx);
    EXPECT_EQ(level->getHero()->nextX, dx);
    EXPECT_EQ(level->getHero()->y, dy);
    EXPECT_EQ(level->getHero()->nextY, dy);
    EXPECT_EQ(level->getHero()->parent(), nullptr);
    // Every row became one object of its collection.
    EXPECT_EQ(level->enemyList().size(), level->settings().enemyPos.size());
    EXPECT_EQ(level->itemList().size(), level->settings().itemPos.size() + 1);  // and the door
    EXPECT_EQ(level->getSpecialItemList().size(), level->settings().specialItemPos.size());
    EXPECT_EQ(level->trapList().size(), level->settings().trapPos.size());
    EXPECT_EQ(level->accessoryList().size(), level->settings().accessoriesPos.size());
    EXPECT_EQ(Enemy::count, int(level->settings().enemyPos.size()));
    level.reset();
    EXPECT_EQ(Enemy::count, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlacementTables, ::testing::ValuesIn(levelNames()));

TEST_F(RuntimeTest, TheControllersListMakesTheFourLevelClassesInOrder) {
    const auto levels = gameLevels();
    ASSERT_EQ(levels.size(), 4u);
    auto game = std::make_shared<TezrinGame>();
    // The order of play is the order of the tables' file; the one place that spells it out.
    const char* names[] = {"Desert", "City", "Forest", "Castle"};
    // Each level is a class of its own, named as the level.
    bool (*const isItsClass[])(LevelBase*) = {
        [](LevelBase* l) { return dynamic_cast<Desert*>(l) != nullptr; },
        [](LevelBase* l) { return dynamic_cast<City*>(l) != nullptr; },
        [](LevelBase* l) { return dynamic_cast<Forest*>(l) != nullptr; },
        [](LevelBase* l) { return dynamic_cast<Castle*>(l) != nullptr; },
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LEVEL_NAMES[i], names[i]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(levels[std::size_t(i)].levelName, names[i]);
        makeLevel(names[i]);  // registers the blank pictures
        auto made = levels[std::size_t(i)].create(*game);
        auto* level = dynamic_cast<MainGame*>(made.get());
        ASSERT_NE(level, nullptr) << names[i];
        EXPECT_TRUE(isItsClass[i](made.get())) << names[i];
        EXPECT_EQ(level->levelName(), names[i]);
        EXPECT_EQ(level->host(), game.get());
    }
}

}  // namespace
