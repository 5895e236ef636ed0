#pragma once
// A blue coin: looks and moves like a coin; the level credits it as five coins, one by one.
#include "game/item/Coin.h"

class BlueCoin : public Coin {
public:
    static constexpr const char* SHEET = "coin_blue";
    static constexpr int CREDITS = 5;

    explicit BlueCoin(World* level = nullptr, bool loose = false, double offset = 0)
        : Coin(level, loose, offset, SHEET) {}
    Role role() const override { return Role::BlueCoin; }
    // The five credits arrive over time as plain coins; touching it gives nothing at once.
    bool collect(HeroBody&) override { return true; }
};
