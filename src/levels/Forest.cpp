/*
 * Describes a level of two storeys on one 4000 by 900 map, with its music, enemies, items, traps
 * and doors. The storeys are not separate maps: a row belongs to one by its y alone, with ground
 * enemies at 360 above and at 805 in the caves. The constructor, gameSettings() and buildGame()
 * each supply a part, and the coin target stays as MainGame has it.
 */
#include "levels/Forest.h"

#include "game/backgrounds/ForestBackground.h"

Forest::Forest(LevelHost* game) : MainGame(game) {
    construct();
    doorReturn = {3264, 330};
}

// Special items and accessories get no rows here, so those tables keep what the base class holds.
// The seven BlueCoin rows, at five coins each, bring 35 coins; taking one out lowers the level's
// total by five and eats into its margin over the key.
void Forest::gameSettings() {
    levelName_ = "Forest";
    mapWidth = 4000;
    mapHeight = 900;
    loadMaps();
    background = std::make_shared<ForestBackground>(mapWidth);
    bgSnd = "music_forest";
    bgSndVol = 0.4;
    // The offset is in milliseconds, so the track starts a twentieth of a second in.
    bgSndOffset = 50;
    // One placement row a line, as the tables are written.
    // clang-format off
    // class, x, y
    enemyPos = {
        {"SandGoblin", 478, 360, {}},
        {"SandGoblin", 358, 360, {}},
        {"SwordGoblin", 156, 360, {}},
        {"FatGoblin", 1216, 360, {}},
        {"SwordGoblin", 1416, 360, {}},
        {"GreenGoblin", 1225, 215, {}},
        {"KnifeGoblin", 1325, 215, {}},
        {"RedGoblin", 1911, 360, {}},
        {"BazzokaGoblin", 2589, 360, {}},
        {"FatGoblinRed", 3350, 360, {}},
        {"KnifeGoblin", 3450, 360, {}},
        {"GreenGoblin", 3690, 805, {}},
        {"FatGoblin", 3276, 805, {}},
        {"SwordGoblin", 2874, 805, {}},
        {"SandGoblin", 2874, 686, {}},
        {"KnifeGoblin", 2527, 805, {}},
        {"BazzokaGoblin", 1943, 805, {}},
        {"FatGoblin", 1353, 805, {}},
        {"FatGoblinRed", 620, 805, {}},
        {"GreenGoblin", 860, 805, {}},
        {"KnifeGoblin", 1060, 805, {}},
        {"SwordGoblin", 701, 676, {}},
        {"FatGoblin", 88, 805, {}},
        {"SwordGoblin", 98, 805, {}},
        {"KnifeGoblin", 108, 805, {}},
        {"FatGoblinRed", 168, 805, {}},
    };
    // class, x, y
    itemPos = {
        {"Coin", 1060, 270, {}},
        {"Coin", 1160, 270, {}},
        {"Coin", 1260, 270, {}},
        {"Coin", 1360, 270, {}},
        {"Coin", 1150, 150, {}},
        {"Coin", 1280, 150, {}},
        {"BlueCoin", 1764, 275, {}},
        {"Coin", 2135, 207, {}},
        {"Coin", 2078, 222, {}},
        {"Coin", 2021, 237, {}},
        {"Coin", 2398, 150, {}},
        {"Coin", 2418, 150, {}},
        {"Coin", 2650, 80, {}},
        {"Coin", 3753, 600, {}},
        {"Coin", 3600, 700, {}},
        {"Coin", 3477, 600, {}},
        {"Coin", 3333, 700, {}},
        {"Coin", 3100, 700, {}},
        {"Coin", 2900, 600, {}},
        {"Coin", 2597, 592, {}},
        {"Coin", 2914, 784, {}},
        {"Coin", 2259, 664, {}},
        {"Coin", 1350, 792, {}},
        {"Power", 2617, 588, {}},
        {"Power", 2636, 239, {}},
        {"Power", 120, 747, {}},
        {"Coin", 1875, 730, {}},
        {"Coin", 1975, 730, {}},
        {"Coin", 2075, 730, {}},
        {"Coin", 2175, 730, {}},
        {"Coin", 1533, 733, {}},
        {"BlueCoin", 414, 700, {}},
        {"Lamp", 701, 681, {}},
        // Beyond the designers' table: five coins each, so the level holds a quarter more than its key.
        {"BlueCoin", 570, 791, {}},
        {"BlueCoin", 966, 790, {}},
        {"BlueCoin", 1464, 789, {}},
        {"BlueCoin", 2516, 791, {}},
        {"BlueCoin", 3213, 789, {}},
    };
    // class, x, y, flames, width, height
    trapPos = {
        {"Fire", 1762, 360, {100, 30, 55}},
        {"Fire", 3020, 290, {100, 20, 50}},
    };
    // clang-format on
}

void Forest::buildGame() {
    MainGame::buildGame();
    // Both door points lie on the upper storey, at y 230 here and 330 in doorReturn, so a hero who
    // goes down into the caves has to come back up to leave.
    placeDoor(770, 230);
}
