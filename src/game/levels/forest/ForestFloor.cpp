#include "game/levels/forest/ForestFloor.h"

#include "runtime/Runtime.h"

ForestFloor::ForestFloor(double mapWidth) : Floor3D(mapWidth) {
    adj = 30;
    auto& assets = rt::Runtime::get().assets();
    // The ground ends 200 units before the world does, with a strip of the hole picture; the last
    // 150 units show no floor (the strip keeps its full width, transparent there).
    tile(*assets.bitmap("floor_forest"), -adj, mapWidth - 200);
    tile(*assets.bitmap("floor_forest_hole"), mapWidth - 200, mapWidth - 150);
    makeStrip(-10);
}
