/*
 * Stacks the far picture, the near picture and the floor from back to front.
 */
#include "game/backgrounds/CityBackground.h"

#include "game/levels/city/CityFloor.h"

CityBackground::CityBackground(double mapWidth) : Background(mapWidth) {
    addLayer("bg_city_far");
    addLayer("bg_city_near");
    auto floor = std::make_shared<CityFloor>(mapWidth);
    floor->y = FLOOR_Y;
    addBg(floor);
}
