#pragma once
// The forest ground stretching away from the walking line; it ends in a hole near the exit.
#include "game/backgrounds/Floor3D.h"

class ForestFloor : public Floor3D {
public:
    explicit ForestFloor(double mapWidth);
};
