/*
 * Covers helpers that need no running level: the two value stores, stereo pan, bitmap copying and
 * filter settings. The store tests turn on one difference: `clear()` empties GameData, while
 * PersistentData keeps its values, which are copied back into GameData when a controller is
 * created.
 */
#include "data/PersistentData.h"
#include "kit/BitmapRegion.h"
#include "kit/Filter.h"
#include "support/ShellFixture.h"
#include "utility/SoundManager.h"

TEST_F(ShellTest, StoresReadZeroForMissingKeysAndKeepTheLastValue) {
    EXPECT_EQ(GameData::retrieve("score"), 0);
    EXPECT_EQ(PersistentData::retrieve("DesertScore"), 0);
    GameData::store("lives", 3);
    GameData::store("lives", -2);  // may go below 0
    EXPECT_EQ(GameData::retrieve("lives"), -2);
    PersistentData::store("DesertScore", 1200);
    PersistentData::store("DesertScore", 1500);
    EXPECT_EQ(PersistentData::retrieve("DesertScore"), 1500);
    GameData::clear();
    EXPECT_EQ(GameData::retrieve("lives"), 0);
}

TEST_F(ShellTest, SavedValuesSurviveARestartOfTheProgram) {
    PersistentData::store("totalScore", 4200);
    PersistentData::store("CityScore", 900);
    // A restart: nothing in memory, the controller copies the saved values into game data.
    GameData::clear();
    // Creating the controller is enough to do the copying; it is not put on the stage and no frame
    // runs.
    auto game = TezrinGame::create();
    EXPECT_EQ(GameData::retrieve("totalScore"), 4200);
    EXPECT_EQ(GameData::retrieve("CityScore"), 900);
    EXPECT_EQ(GameData::retrieve("lives"), 3);
    EXPECT_EQ(GameData::retrieve("initFireballs"), 15);
    EXPECT_EQ(game->curLevel(), 0);
}

TEST_F(ShellTest, PanFollowsTheWindowPositionUnclamped) {
    // The pairs follow (x - 300) / 300, so x = 750 gives 450 / 300 = 1.5, past the usual limit of
    // 1.
    const std::pair<double, double> cases[] = {{0, -1}, {150, -0.5}, {300, 0}, {600, 1}, {-60, -1.2}, {750, 1.5}};
    for (auto [x, pan] : cases) {
        EXPECT_DOUBLE_EQ(SoundManager::getPan(x).pan, pan) << x;
        EXPECT_EQ(SoundManager::getPan(x).volume, 1);
    }
}

TEST_F(ShellTest, RegionCopyTakesTheSecondSquareOfAColumn) {
    rt::BitmapData sheet(100, 400, true, 0);
    sheet.fillRect({0, 100, 100, 100}, 0xFF00FF00);
    // A red pixel in the row just above the square would show up if the copy began one row early.
    // At the other end, (99, 99) in the copy is row 199 of the sheet, the last green one.
    sheet.setPixel32(0, 99, 0xFFFF0000);
    auto square = BitmapRegion::getBitmap(sheet, 0, 100, 100, 100);
    ASSERT_EQ(square->width(), 100);
    ASSERT_EQ(square->height(), 100);
    EXPECT_EQ(square->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(square->getPixel32(99, 99), 0xFF00FF00u);
}

TEST_F(ShellTest, FilterDefaultsAndOverrides) {
    auto glow = Filter::glowFilter();
    EXPECT_EQ(glow.color, 0xFFFFFFu);
    EXPECT_EQ(glow.strength, 2);
    EXPECT_EQ(glow.alpha, 0.8);
    // An unknown key is passed over, and a setting not given keeps its default, such as `blurX` at
    // 5.
    auto custom = Filter::glowFilter({{"color", 0xD8D668}, {"strength", 7}, {"unknown", 5}});
    EXPECT_EQ(custom.color, 0xD8D668u);
    EXPECT_EQ(custom.strength, 7);
    EXPECT_EQ(custom.blurX, 5);
    auto shadow = Filter::dropShadow({{"distance", 3}});
    EXPECT_EQ(shadow.distance, 3);
    EXPECT_EQ(shadow.angle, 45);
    EXPECT_EQ(shadow.strength, 0.65);
}
