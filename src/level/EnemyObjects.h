#pragma once
// Registers the enemy kinds with the world-object registry, so that a level makes the real ones by
// class name.
class EnemyObjects {
public:
    // Safe to call more than once.
    static void registerAll();
};
