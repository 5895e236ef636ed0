#pragma once
// What a level is before its world is built: its size, backdrop, music, the coin counts of its
// rewards, where the door returns, and its placement tables. Each level sets them in its
// constructor; the level's parts and the tools read them through MainGame::settings().
#include <memory>
#include <string>

#include "level/PlacementRow.h"
#include "runtime/Geometry.h"

class Background;

struct LevelSettings {
    double mapWidth = 0, mapHeight = 0;
    std::shared_ptr<Background> background;
    std::string bgSnd;  // the music's sound name; "" for none
    double bgSndVol = 0.4;
    double bgSndOffset = 0;
    bool firstLevel = false;  // the tutorial notes
    int numCoinsToGetKey = 100;
    int numCoinsToGetExtraLives = 110;
    rt::Point doorReturn{100, 100};
    bool touchScreen = false;

    PlacementTable enemyPos, itemPos, specialItemPos, trapPos, accessoriesPos;
};
