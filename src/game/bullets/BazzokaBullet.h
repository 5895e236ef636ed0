#pragma once
// The bazooka goblin's rocket: fired upwards at 30 degrees, trails smoke, bursts where it lands and
// always burns the hero it reaches.
#include <memory>
#include <string>

#include "game/bullets/Bullet.h"
#include "runtime/Timer.h"

class BazzokaBullet : public Bullet {
public:
    static constexpr double CELL_W = 40, CELL_H = 10;
    static constexpr double BODY_W = 20, BODY_H = 5;
    static constexpr double GRAVITY = 75;
    static constexpr double ACCELERATION = 300;
    static constexpr double LAUNCH_ANGLE = -30;
    static constexpr int SMOKE_EVERY = 75;
    static constexpr const char* SHEET = "bullet_bazooka";
    static constexpr const char* SND_ROCKET = "rocket";

    explicit BazzokaBullet(World* level = nullptr);
    ~BazzokaBullet() override;

    void setV(double speed, double angle);
    // Also mirrors the picture for "left".
    void setDir(const std::string& dir = "");
    void explode(bool silent = false) override;
    // A blast that hurts nobody: the rocket's damage was the direct hit.
    void leaveEffect(World& world, double px, double py) override;
    void touchHero() override { explode(); }
    void landed(double t) override;
    void moveX() override;

protected:
    void spriteAdded(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    void applyDir();
    void puff();
    std::unique_ptr<rt::Timer> smokeTimer_;
};
