#pragma once
// A goblin that throws knives instead of leaping, standing still while it throws; touching the
// hero, it throws at point-blank range.
#include "game/enemy/GreenGoblin.h"

class KnifeGoblin : public GreenGoblin {
public:
    static constexpr double KNIFE_SPEED = 150;
    static constexpr double HAND_X = 7, HAND_Y = -22;
    static constexpr int THROW_FRAME = 13, THROW_MS = 800;

    explicit KnifeGoblin(World* level = nullptr);
    void attack() override;

protected:
    void forceAttack() override { attack(); }
    void moveHorz() override;
    void changeState(const std::string& s, bool force = false) override;
    void showState(const std::string& s) override;
};
