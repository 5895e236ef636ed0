#include "levels/City.h"

#include "game/backgrounds/CityBackground.h"

City::City(LevelHost* game) : MainGame(game) {
    construct();
    doorReturn = {2616, 166};
}

void City::gameSettings() {
    levelName_ = "City";
    mapWidth = 4000;
    mapHeight = 400;
    loadMaps();
    background = std::make_shared<CityBackground>(mapWidth);
    bgSnd = "music_city";
    bgSndVol = 0.4;
    bgSndOffset = 0;
    // One placement row a line, as the tables are written.
    // clang-format off
    // class, x, y
    enemyPos = {
        {"FatGoblinRed", 400, 330, {}},
        {"SwordGoblin", 700, 270, {}},
        {"GreenGoblin", 890, 270, {}},
        {"GreenGoblin", 1100, 270, {}},
        {"RedGoblin", 1200, 270, {}},
        {"RedGoblin", 2000, 330, {}},
        {"KnifeGoblin", 2200, 330, {}},
        {"FatGoblinRed", 1450, 150, {}},
        {"SandGoblin", 1550, 150, {}},
        {"SandGoblin", 3161, 330, {}},
        {"KnifeGoblin", 3261, 330, {}},
        {"GreenGoblin", 2530, 150, {}},
        {"BazzokaGoblin", 2630, 150, {}},
        {"RedGoblin", 2850, 150, {}},
        {"FatGoblinRed", 2750, 150, {}},
        {"FatGoblin", 3250, 150, {}},
        {"GreenGoblin", 3630, 175, {}},
        {"KnifeGoblin", 3530, 175, {}},
        {"SandGoblin", 2491, 330, {}},
        {"FatGoblin", 2691, 330, {}},
    };
    // class, x, y
    itemPos = {
        {"Coin", 577, 150, {}},
        {"BlueCoin", 775, 150, {}},
        {"BlueCoin", 1000, 150, {}},
        {"Coin", 1230, 150, {}},
        {"BlueCoin", 2400, 50, {}},
        {"BlueCoin", 320, 144, {}},
        {"Power", 2000, 200, {}},
        {"Coin", 3566, 175, {}},
        {"Coin", 3624, 175, {}},
        {"Coin", 3686, 175, {}},
        {"Coin", 3566, 50, {}},
        {"Coin", 3624, 50, {}},
        {"Coin", 3686, 50, {}},
        {"Heart", 3880, 185, {}},
        {"Heart", 2214, 260, {}},
        {"Lamp", 3396, 120, {}},
        // Beyond the designers' table: five coins each, so the level holds a quarter more than its key.
        {"BlueCoin", 667, 255, {}},
        {"BlueCoin", 1408, 160, {}},
        {"BlueCoin", 2496, 340, {}},
        {"BlueCoin", 3251, 180, {}},
    };
    // class, x, y, coin count when given
    specialItemPos = {
        {"DrumGoblin", 2400, 160, {}},
        {"Drum", 300, 360, {3}},
        {"DrumGoblin", 340, 360, {}},
        {"Drum", 320, 330, {0}},
        {"Drum", 2455, 300, {}},
        {"Drum", 3100, 360, {5}},
        {"Drum", 3100, 330, {3}},
        {"Drum", 3100, 300, {5}},
        {"Drum", 3100, 270, {0}},
    };
    // class, x, y, flames, width, height
    trapPos = {
        {"Fire", 2839, 330, {60, 32, 20}},
    };
    // class, x, y
    accessoriesPos = {
        {"WaterFountain", 2000, 350, {}},
    };
    // clang-format on
}
