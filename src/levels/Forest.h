#pragma once
// Two storeys of forest: the upper path and the caves below.
#include "level/MainGame.h"

class Forest : public MainGame {
public:
    explicit Forest(LevelHost* game = nullptr);
    void gameSettings() override;
    void buildGame() override;
};
