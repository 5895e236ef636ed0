#pragma once
// Rooftops and streets; the door stays where every level first puts it.
#include "MainGame.h"

class City : public MainGame {
public:
    explicit City(TezrinGame* game = nullptr);
    void gameSettings() override;
};
