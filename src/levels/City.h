#pragma once
// Rooftops and streets; the door stays where every level first puts it.
#include "level/MainGame.h"

class City : public MainGame {
public:
    explicit City(LevelHost* game = nullptr);
    void gameSettings() override;
};
