/*
 * Tiles the city floor from 30 units before the map to 30 after it.
 */
#include "game/levels/city/CityFloor.h"

#include "runtime/Runtime.h"

CityFloor::CityFloor(double mapWidth) : Floor3D(mapWidth) {
    adj = 30;
    auto& assets = rt::Runtime::get().assets();
    tile(*assets.bitmap("floor_city"), -adj, mapWidth + adj);
    makeStrip(-60);
}
