#pragma once
// Registers the collectibles, the door, the containers, the scenery, the fire traps and the
// effects with the world-object registry, so that a level makes the real ones by class name.
class ItemObjects {
public:
    // Safe to call more than once.
    static void registerAll();
};
