#pragma once
// The first level: sand dunes, the tutorial notes and a key after 50 coins.
#include "level/MainGame.h"

class Desert : public MainGame {
public:
    explicit Desert(LevelHost* game = nullptr);
    void gameSettings() override;
    void buildGame() override;
};
