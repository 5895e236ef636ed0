#pragma once
// Something the hero picks up or uses. It announces a touch with "itemCollected" and leaves the
// rules to the level.
#include "game/Mass.h"

class HeroBody;

class GameItem : public Mass {
public:
    static constexpr const char* ITEM_COLLECTED = "itemCollected";
    // What the level's pickup rules make of an item once the hero has touched it.
    enum class Role { Plain, Power, BlueCoin, Coin, Heart, Note, ExitKey, Lamp, Door };

    explicit GameItem(World* level = nullptr) : Mass(level) {}
    BodyKind bodyKind() const override { return BodyKind::Item; }

    // A fixed item stays put and only animates; a loose one moves under the body rules.
    bool fixed = true;

    virtual void touchHero() { dispatch(ITEM_COLLECTED, true); }
    // What picking it up does to the hero; true when the item then leaves the world. The level
    // applies its own rules (the key, the extra life, the door) afterwards.
    virtual bool collect(HeroBody& hero) { return false; }
    virtual Role role() const { return Role::Plain; }
    virtual bool isReady() const { return ready; }
    int getValue() const { return value; }

    // Bounces off walls: the speed reverses, the picture stays.
    void flip(bool reset = true) override {
        vtx = -vtx;
        moveDir = moveDir == LEFT ? RIGHT : LEFT;
    }
    // Items only slide: friction on the ground, nothing else.
    void moveX() override {
        if (!onAir) vtx *= friction;
    }

protected:
    bool ready = true;
    int value = 0;
};
