#pragma once
// A small splash that plays once where a ball ended or a fat goblin struck, then asks the level to
// take it away.
#include "game/item/PlayOnceEffect.h"

class Plop2 : public PlayOnceEffect {
public:
    static constexpr double CELL_W = 20, CELL_H = 20;
    static constexpr int INTERVAL = 50;
    static constexpr const char* SHEET = "splash";

    explicit Plop2(World* level = nullptr)
        : PlayOnceEffect(level, "Plop2", SHEET, CELL_W, CELL_H, INTERVAL, {1, 2, 3, 4, 5}) {}
};
