#pragma once
// A level as its tables describe it: the settings, the background and the placement rows of one
// entry of levelTables(). Each level is a class of its own derived from it, named as the level
// (Desert, City, ...), which the build makes from the same file (levels/LevelClasses.h).
#include "level/MainGame.h"
#include "levels/LevelTables.h"

class TableLevel : public MainGame {
public:
    explicit TableLevel(const LevelTables& tables, LevelHost* game = nullptr);
    void gameSettings() override;
    void buildGame() override;

private:
    const LevelTables& tables_;
};
