#pragma once
// Everything thrown. A projectile ends by exploding, which sends "bulletExploded"; the level then
// removes it (once, however many times it explodes) and adds the kind's effect unless it was silent.
#include "game/HurtsHero.h"
#include "game/Mass.h"

class Bullet : public Mass, public HurtsHero {
public:
    static constexpr const char* BULLET_EXPLODED = "bulletExploded";

    explicit Bullet(World* level = nullptr) : Mass(level) {}
    BodyKind bodyKind() const override { return BodyKind::Projectile; }

    double damage = 1;
    bool locked = true;
    // The last explosion was silent: no sound, no effect.
    bool noExplosion = false;

    int getDamage() const override { return int(damage); }
    double getDamageValue() const { return damage; }
    virtual void explode(bool silent = false) { noExplosion = silent; }
    // The kind's mark where it ended (a burst, splinters, a blast); the level calls it once, after
    // letting the projectile go, unless the end was silent.
    virtual void leaveEffect(World& world, double px, double py) {}
    // Told after the hero has been hurt by it.
    virtual void touchHero() {}
    void setRotation() {
        if (locked) Mass::setRotation();
    }

protected:
    void sendExploded() { dispatch(BULLET_EXPLODED, true); }
};
