#pragma once
// A fire: a column of flame dots rising from its base, drawn by a tiny particle system that the
// fire animates every display frame (also while the game is paused, not while the fire itself is
// paused far off the screen). It kills the hero at once unless he is shielded or already hurt.
// The random numbers are drawn once: a dot that starts again with the same index always takes the
// same place, speed, height and picture, and nothing is made while the fire burns.
#include <memory>
#include <vector>

#include "game/trap/Trap.h"
#include "game/trap/fire/Dot.h"

class Fire : public Trap {
public:
    static constexpr int DAMAGE = 20;
    static constexpr int MIN_DOTS = 6;  // a dot reads the numbers up to three after its index
    static constexpr double THROW_UP = 300;
    static constexpr double SHRINK = 0.1;
    // What falls into a burning fire (a coin, the lamp, the key) is tossed up at the hero's speed
    // and out in short hops: left in the flames it could be picked up only by dying. A hop goes
    // about 25 across; a fast toss would carry it on bouncing into the next fire and back.
    static constexpr double TOSS_ACROSS = 20;
    static constexpr double TOSS_STILL = 1;  // slower than this across, it fell straight in

    explicit Fire(World* level = nullptr, int numDot = 50, double areaW = 20, double areaH = 50);
    void touchHero(HeroBody& hero) override;
    void touchItem(Mass& item) override;

    // One display frame of the flames.
    void animate();
    const std::vector<std::shared_ptr<Dot>>& dots() const { return dots_; }
    double fireWidth() const { return w_; }
    double fireHeight() const { return h_; }

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override { animate(); }
    void spriteRemoved(rt::Event& e) override;
    // Whether a dot that starts again shows.
    virtual bool burning() const { return true; }
    void resetDot(Dot& d, int i);

    double w_, h_;
    int numDot_;
    double speed = 1, speedDev = 3;
    std::vector<double> speeds, randoms;
    std::vector<std::shared_ptr<Dot>> dots_;
};
