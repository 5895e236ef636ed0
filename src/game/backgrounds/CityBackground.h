#pragma once
// Two city layers and the pavement floor.
#include "game/backgrounds/Background.h"

class CityBackground : public Background {
public:
    static constexpr double FLOOR_Y = 338;
    explicit CityBackground(double mapWidth);
};
