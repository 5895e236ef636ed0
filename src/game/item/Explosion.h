#pragma once
// The game's blast (a meteor's end, a rocket's burst): always sounds, hurts the hero while its
// circle overlaps him (when the level lists it as harmful), and asks the level to take it away.
#include "game/HurtsHero.h"
#include "kit/game/explosions/Explosion.h"

namespace game {

class Explosion : public explosions::Explosion, public HurtsHero {
public:
    static constexpr const char* REMOVE_EXPLOSION = "removeExplosion";

    // Placed at the given object's position when there is one.
    explicit Explosion(const rt::DisplayObject* at = nullptr);
    int getDamage() const override { return damage; }

    int damage = 1;

protected:
    void finished() override;
};

}  // namespace game
