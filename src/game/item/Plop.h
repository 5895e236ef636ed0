#pragma once
// The splat a fat goblin leaves where it ended: four pictures, then the level takes it away.
#include "game/item/PlayOnceEffect.h"

class Plop : public PlayOnceEffect {
public:
    static constexpr double CELL = 25;
    static constexpr int INTERVAL = 75;
    static constexpr const char* SHEET = "splat";

    explicit Plop(World* level = nullptr) : PlayOnceEffect(level, "Plop", SHEET, CELL, CELL, INTERVAL, {1, 2, 3, 4}) {}
};
