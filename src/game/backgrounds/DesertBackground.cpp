/*
 * Registers the far picture, then the near one, then a floor of the map's width lowered to
 * FLOOR_Y.
 */
#include "game/backgrounds/DesertBackground.h"

#include "game/levels/desert/DesertFloor.h"

DesertBackground::DesertBackground(double mapWidth) : Background(mapWidth) {
    addLayer("bg_desert_far");
    addLayer("bg_desert_near");
    auto floor = std::make_shared<DesertFloor>(mapWidth);
    floor->y = FLOOR_Y;
    addBg(floor);
}
