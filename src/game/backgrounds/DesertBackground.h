#pragma once
// Two desert layers and the sand floor.
#include "game/backgrounds/Background.h"

class DesertBackground : public Background {
public:
    static constexpr double FLOOR_Y = 355;
    explicit DesertBackground(double mapWidth);
};
