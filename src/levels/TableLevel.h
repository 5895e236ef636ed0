#pragma once
// A level as its tables describe it: the settings, the background and the placement rows of one
// entry of levelTables(). Every level of the game is one of these.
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
