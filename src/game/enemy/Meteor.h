#pragma once
// A small rock that spins and trails smoke, bounces, and bursts after four bounces or at the first
// touch; the level puts a blast that hurts where it burst.
#include "game/enemy/Enemy.h"

class Meteor : public Enemy {
public:
    static constexpr double SIZE = 12;
    static constexpr double SPIN = 10;  // degrees per displayed frame
    static constexpr int MAX_BOUNCE = 4;

    explicit Meteor(World* level = nullptr);

    void moveX() override;
    void landed(double t) override;
    void flip(bool reset = true) override;
    void hit(Mass& by) override { burst(); }
    void touchHero() override { burst(); }
    void leaveRemains(World& world) override;

    int bouncesLeft() const { return maxBounce; }
    bool hasBurst() const { return burst_; }

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override;
    void die() override;
    void enemyRemoved() override;
    void burst();

    int maxBounce = MAX_BOUNCE;

private:
    bool burst_ = false;
};
