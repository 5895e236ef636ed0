/*
 * Tiles the desert floor from 30 units before the map to 30 after it.
 */
#include "game/levels/desert/DesertFloor.h"

#include "runtime/Runtime.h"

DesertFloor::DesertFloor(double mapWidth) : Floor3D(mapWidth) {
    adj = 30;
    auto& assets = rt::Runtime::get().assets();
    tile(*assets.bitmap("floor_desert"), -adj, mapWidth + adj);
    makeStrip(-60);
}
