#pragma once
// A tall castle climbed from top to bottom; it has no music of its own.
#include "level/MainGame.h"

class Castle : public MainGame {
public:
    explicit Castle(LevelHost* game = nullptr);
    void gameSettings() override;
    void buildGame() override;
};
