#pragma once
// A drum full of coins: it stands on the map, is knocked away from each hit and breaks when its
// health is gone (third stone, second fireball). The level then releases what it carried.
#include "game/item/SpecialItem.h"

class Drum : public SpecialItem {
public:
    static constexpr const char* SHEET = "drum";
    static constexpr double KNOCK_AIR = 100, KNOCK_GROUND = 500;

    explicit Drum(World* level = nullptr, int coins = 5);
    void hit(Bullet& by) override;

protected:
    void spriteRemoved(rt::Event& e) override;
};
