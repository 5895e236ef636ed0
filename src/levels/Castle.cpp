/*
 * Lays out the castle level on top of MainGame: a 3000 by 2000 map, its background, the enemy,
 * item and trap rows, and two door positions. The constructor runs construct() and then fixes
 * where the door stands once the key is found, while buildGame() sets the door the hero comes in
 * by. Rows name their class by string, so a name WorldObjectRegistry does not know yields a
 * message and no object.
 */
#include "levels/Castle.h"

#include "game/backgrounds/CastleBackground.h"

// construct() runs in this body because virtual calls made during the base constructor would not
// reach Castle's own gameSettings() and buildGame().
Castle::Castle(LevelHost* game) : MainGame(game) {
    construct();
    doorReturn = {2545, 1678};
}

// The last braces of a row hold extra numbers whose order matters: {60, 10, 120} on a Fire2 row
// means 60 flames, width 10 and height 120.
void Castle::gameSettings() {
    levelName_ = "Castle";
    mapWidth = 3000;
    mapHeight = 2000;
    loadMaps();
    background = std::make_shared<CastleBackground>(mapWidth);
    // One placement row a line, as the tables are written.
    // clang-format off
    // class, x, y
    enemyPos = {
        {"RedGoblin", 640, 180, {}},
        {"RedGoblin", 200, 996, {}},
        {"RedGoblin", 712, 1200, {}},
        {"RedGoblin", 2695, 588, {}},
        {"SwordGoblin", 593, 395, {}},
        {"SwordGoblin", 758, 760, {}},
        {"SwordGoblin", 1500, 1180, {}},
        {"SwordGoblin", 2911, 588, {}},
        {"SwordGoblin", 2335, 1480, {}},
        {"FatGoblin", 700, 1780, {}},
        {"FatGoblin", 2393, 588, {}},
        {"FatGoblin", 200, 750, {}},
        {"FatGoblin", 1200, 1176, {}},
        {"FatGoblin", 2737, 1680, {}},
        {"FatGoblin", 2231, 219, {}},
        {"FatGoblin", 1848, 1818, {}},
        {"FatGoblin", 1545, 1590, {}},
        {"FatGoblin", 2515, 558, {}},
        {"FatGoblin", 2222, 877, {}},
        {"FatGoblinRed", 1200, 1378, {}},
        {"FatGoblinRed", 2737, 1480, {}},
        {"FatGoblinRed", 1880, 1176, {}},
        {"FatGoblinRed", 1243, 1378, {}},
        {"FatGoblinRed", 200, 1200, {}},
        {"FatGoblinRed", 2663, 282, {}},
        {"GreenGoblin", 869, 380, {}},
        {"GreenGoblin", 1345, 1284, {}},
        {"GreenGoblin", 2880, 877, {}},
        {"KnifeGoblin", 718, 996, {}},
        {"KnifeGoblin", 1500, 1378, {}},
        {"KnifeGoblin", 2335, 1680, {}},
        {"BazzokaGoblin", 820, 1544, {}},
        {"BazzokaGoblin", 1300, 1589, {}},
        {"SandGoblin", 295, 1288, {}},
        {"SandGoblin", 605, 1288, {}},
        {"SandGoblin", 863, 1395, {}},
    };
    // class, x, y
    itemPos = {
        {"Coin", 815, 369, {}},
        {"Coin", 865, 369, {}},
        {"Coin", 910, 369, {}},
        {"Coin", 700, 1658, {}},
        {"Coin", 815, 315, {}},
        {"Coin", 865, 315, {}},
        {"Coin", 910, 315, {}},
        {"Coin", 1200, 100, {}},
        {"Coin", 1400, 100, {}},
        {"Coin", 1600, 100, {}},
        {"Coin", 1800, 100, {}},
        {"BlueCoin", 1440, 750, {}},
        {"BlueCoin", 1783, 508, {}},
        {"BlueCoin", 1912, 760, {}},
        {"BlueCoin", 454, 135, {}},
        {"BlueCoin", 910, 1367, {}},
        {"Power", 336, 1822, {}},
        {"Power", 2494, 90, {}},
        {"Heart", 1060, 205, {}},
        {"Lamp", 2544, 1858, {}},
    };
    // class, x, y, coin count when given
    specialItemPos = {
        {"SpringBox", 1550, 995, {}},
        {"SpringBox", 1679, 740, {}},
    };
    // class, x, y, flames, width, height
    trapPos = {
        {"Fire2", 318, 1198, {60, 10, 120}},
        {"Fire2", 574, 1198, {60, 10, 120}},
        {"Fire2", 1379, 1926, {60, 10, 120}},
        {"Fire2", 1925, 1926, {60, 10, 120}},
        {"Fire2", 2551, 798, {60, 10, 120}},
        {"Fire", 210, 454, {60, 35, 25}},
        {"Fire", 665, 578, {60, 35, 25}},
        {"Fire", 325, 1955, {100, 48, 40}},
        {"Fire", 1225, 1955, {100, 48, 40}},
        {"Fire", 1525, 1955, {100, 48, 40}},
    };
    // clang-format on
}

void Castle::buildGame() {
    MainGame::buildGame();
    // Since y grows downwards, the way from here to doorReturn leads 1678 - 150 = 1528 units down
    // and across most of the map's width.
    placeDoor(166, 150);
}
