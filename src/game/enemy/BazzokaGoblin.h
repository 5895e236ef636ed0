#pragma once
// A goblin with a rocket launcher: fires from up to 500 units away over any gap or wall, and while
// it sees the hero it stands rather than turning away at a wall or edge.
#include "game/enemy/GreenGoblin.h"

class BazzokaGoblin : public GreenGoblin {
public:
    static constexpr const char* STAND = "stand";
    static constexpr double MIN_ROCKET_SPEED = 150, ROCKET_SPEED = 350, ROCKET_REACH = 500;
    static constexpr double LAUNCH_ANGLE = -30;
    static constexpr double MUZZLE_X = 7, MUZZLE_Y = -15;
    static constexpr double RECOIL = 100;
    static constexpr int FIRE_FRAME = 2, FIRE_MS = 700;
    static constexpr int STAND_FRAME = 1, STAND_MS = 1000;

    explicit BazzokaGoblin(World* level = nullptr);
    void touchHero() override {}
    void attack() override;
    void flip(bool reset = true) override;
    // The launch speed of a rocket at a hero this far away.
    static double rocketSpeed(double distance);

protected:
    void moveHorz() override;
    bool noObstacle() override { return true; }
    void changeState(const std::string& s, bool force = false) override;
    void showState(const std::string& s) override;
    void stand();
};
