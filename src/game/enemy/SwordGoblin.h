#pragma once
// A goblin with a sword and a shield: three hits in four glance off the shield while it walks; it
// is always hurt while crouching or leaping. Its walking pictures differ by direction.
#include "game/enemy/GreenGoblin.h"

class SwordGoblin : public GreenGoblin {
public:
    static constexpr const char* SHIELD_ATTACK = "shieldAttack";
    static constexpr const char* WALK_LEFT = "walkLeft";
    static constexpr const char* WALK_RIGHT = "walkRight";
    static constexpr double SHIELD_RATE = 0.75;
    static constexpr int SHIELD_MS = 800;

    explicit SwordGoblin(World* level = nullptr);
    void setDir(const std::string& dir = "") override;
    void hit(Mass& by) override;

protected:
    void walk() override;
    void changeState(const std::string& s, bool force = false) override;
    void showState(const std::string& s) override;

    double shieldRate = SHIELD_RATE;
};
