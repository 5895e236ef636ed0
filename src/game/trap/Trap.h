#pragma once
// A fixed hazard. The level pauses it while it is far off the screen and tells it when the hero
// touches it (the first trap in a frame only).
#include "game/HurtsHero.h"
#include "game/Mass.h"

class HeroBody;

class Trap : public Mass, public HurtsHero {
public:
    explicit Trap(World* level = nullptr) : Mass(level) {}
    int getDamage() const override { return damage; }
    virtual void touchHero(HeroBody& hero) {}
    // A loose thing the hero picks up (a coin, the lamp, the key) came into it.
    virtual void touchItem(Mass& item) {}
    virtual void pause() { paused = true; }
    virtual void resume() { paused = false; }
    bool isPaused() const { return paused; }
    // Whether it burns now (a fire with a cycle is off part of the time).
    virtual bool isOn() const { return true; }

protected:
    int damage = 2;
    bool paused = false;
};
