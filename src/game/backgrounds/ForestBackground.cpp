/*
 * Registers three pictures from far to near, then the floor, which stays reachable through floor3D
 * after construction.
 */
#include "game/backgrounds/ForestBackground.h"

#include "game/levels/forest/ForestFloor.h"

ForestBackground::ForestBackground(double mapWidth) : Background(mapWidth) {
    addLayer("bg_forest_far");
    addLayer("bg_forest_mid");
    addLayer("bg_forest_near");
    floor3D = std::make_shared<ForestFloor>(mapWidth);
    floor3D->y = FLOOR_Y;
    addBg(floor3D);
}
