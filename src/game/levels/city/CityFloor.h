#pragma once
// The city pavement stretching away from the walking line.
#include "game/backgrounds/Floor3D.h"

class CityFloor : public Floor3D {
public:
    explicit CityFloor(double mapWidth);
};
