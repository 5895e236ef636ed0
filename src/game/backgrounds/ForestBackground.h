#pragma once
// Three forest layers and the forest floor, which ends in a hole near the world's right end.
#include <memory>

#include "game/backgrounds/Background.h"

class ForestFloor;

class ForestBackground : public Background {
public:
    static constexpr double FLOOR_Y = 360;
    explicit ForestBackground(double mapWidth);
    std::shared_ptr<ForestFloor> floor3D;
};
