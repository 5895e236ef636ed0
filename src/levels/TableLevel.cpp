/*
 * Plays any level from one LevelTables entry, copying its values into the fields MainGame works
 * from instead of holding numbers of its own.
 */
#include "levels/TableLevel.h"

#include "game/backgrounds/Background.h"

// Only a reference to the entry is kept, so the entry must outlive the level. It is bound before
// the body runs, which lets gameSettings() read it during construct().
TableLevel::TableLevel(const LevelTables& tables, LevelHost* game) : MainGame(game), tables_(tables) {
    construct();
    firstLevel = tables_.firstLevel;
    numCoinsToGetKey = tables_.numCoinsToGetKey;
    doorReturn = {tables_.doorReturn.x, tables_.doorReturn.y};
}

void TableLevel::gameSettings() {
    levelName_ = tables_.levelName;
    mapWidth = tables_.mapWidth;
    mapHeight = tables_.mapHeight;
    loadMaps();
    background = tables_.makeBackground(mapWidth);
    // A level without music keeps the engine's volume and offset, as it has nothing to play.
    if (tables_.music) {
        bgSnd = tables_.music->sound;
        bgSndVol = tables_.music->volume;
        bgSndOffset = tables_.music->offset;
    }
    enemyPos = tables_.enemyPos;
    itemPos = tables_.itemPos;
    specialItemPos = tables_.specialItemPos;
    trapPos = tables_.trapPos;
    accessoriesPos = tables_.accessoriesPos;
}

void TableLevel::buildGame() {
    MainGame::buildGame();
    placeDoor(tables_.doorStart.x, tables_.doorStart.y);
}
