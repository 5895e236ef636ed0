#pragma once
// The desert sand stretching away from the walking line.
#include "game/backgrounds/Floor3D.h"

class DesertFloor : public Floor3D {
public:
    explicit DesertFloor(double mapWidth);
};
