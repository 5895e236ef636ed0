#pragma once
// Anything the hero can be hurt by: enemies, their projectiles, fires and damaging explosions.
class HurtsHero {
public:
    virtual ~HurtsHero() = default;
    virtual int getDamage() const = 0;
};
