/*
 * Sets up the opening level, a strip 4000 wide and 400 high, with its music, placement rows, coin
 * target and door positions. gameSettings() fills the fields MainGame works from, and the
 * constructor adds the ones that must outlast construct(). buildGame() extends the base build by
 * moving the door.
 */
#include "levels/Desert.h"

#include "game/backgrounds/DesertBackground.h"

Desert::Desert(LevelHost* game) : MainGame(game) {
    construct();
    // This and the next two values replace whatever construct() left in the fields. Code that runs
    // inside construct() therefore does not yet see the tutorial flag or the target of 50 coins.
    firstLevel = true;
    numCoinsToGetKey = 50;
    doorReturn = {2617, 200};
}

void Desert::gameSettings() {
    levelName_ = "Desert";
    mapWidth = 4000;
    mapHeight = 400;
    loadMaps();
    background = std::make_shared<DesertBackground>(mapWidth);
    bgSnd = "music_desert";
    // A quarter of the 0.4 that City and Forest use.
    bgSndVol = 0.1;
    bgSndOffset = 0;
    // One placement row a line, as the tables are written.
    // clang-format off
    // class, x, y
    enemyPos = {
        {"SandGoblin", 1500, 270, {}},
        {"SandGoblin", 3523, 130, {}},
        {"SandGoblin", 3773, 270, {}},
        {"GreenGoblin", 400, 320, {}},
        {"GreenGoblin", 750, 204, {}},
        {"GreenGoblin", 1000, 109, {}},
        {"KnifeGoblin", 1850, 230, {}},
        {"GreenGoblin", 2000, 230, {}},
        {"FatGoblin", 1850, 340, {}},
        {"FatGoblin", 2000, 340, {}},
        {"GreenGoblin", 2800, 130, {}},
        {"FatGoblin", 3700, 130, {}},
        {"FatGoblin", 3700, 270, {}},
        {"RedGoblin", 2800, 260, {}},
        {"RedGoblin", 2900, 260, {}},
        {"RedGoblin", 3247, 100, {}},
        {"RedGoblin", 3800, 270, {}},
        {"SwordGoblin", 1900, 130, {}},
        {"KnifeGoblin", 2700, 250, {}},
    };
    // class, x, y
    itemPos = {
        {"Coin", 350, 280, {}},
        {"Coin", 400, 280, {}},
        {"Coin", 450, 280, {}},
        {"Coin", 730, 277, {}},
        {"Coin", 790, 277, {}},
        {"Coin", 778, 170, {}},
        {"Coin", 986, 110, {}},
        {"Coin", 1415, 260, {}},
        {"Coin", 1465, 260, {}},
        {"Coin", 1515, 260, {}},
        {"Coin", 1565, 260, {}},
        {"Coin", 2400, 260, {}},
        {"Coin", 2500, 250, {}},
        {"Coin", 2600, 240, {}},
        {"Coin", 2700, 230, {}},
        {"Coin", 2800, 230, {}},
        {"Coin", 2900, 240, {}},
        {"Coin", 3000, 250, {}},
        {"Coin", 3100, 260, {}},
        {"Heart", 3424, 290, {}},
        {"Heart", 3850, 180, {}},
        {"Coin", 1800, 220, {}},
        {"Coin", 1900, 220, {}},
        {"Coin", 2000, 220, {}},
        {"Coin", 2100, 220, {}},
        {"Coin", 1800, 295, {}},
        {"Coin", 1900, 295, {}},
        {"Coin", 2000, 295, {}},
        {"Coin", 2100, 295, {}},
        {"Power", 790, 76, {}},
        {"Power", 3200, 270, {}},
        {"HelpCoin", 240, 270, {}},
        {"HelpScore", 554, 270, {}},
        {"Lamp", 2755, 275, {}},
    };
    // class, x, y, coin count when given
    specialItemPos = {
        {"Drum", 960, 320, {}},
        {"Drum", 1540, 320, {}},
        {"Drum", 3600, 130, {}},
    };
    // class, x, y, flames, width, height
    trapPos = {
        {"Fire", 1283, 330, {60, 30, 25}},
    };
    // clang-format on
}

void Desert::buildGame() {
    // The base build goes first: it gives the door the common place that City keeps, and
    // placeDoor() then moves it to (130, 300). Swapped, the base build would have the last word.
    MainGame::buildGame();
    placeDoor(130, 300);
}
