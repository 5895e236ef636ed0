#pragma once
// Registers the hero, the six projectile kinds and their effects with the world-object registry,
// so that a level makes the real ones by class name.
class HeroObjects {
public:
    // Safe to call more than once.
    static void registerAll();
};
