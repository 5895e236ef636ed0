#pragma once
// A fire that burns 4 s out of every 7, from a random point of its cycle. While it is off it
// burns nobody and the flames die out as the dots in flight reach their tops.
#include <memory>

#include "game/trap/fire/Fire.h"
#include "runtime/Timer.h"

class Fire2 : public Fire {
public:
    static constexpr int allTime = 7;
    static constexpr int onTime = 4;

    explicit Fire2(World* level = nullptr, int numDot = 50, double areaW = 20, double areaH = 50);
    void touchHero(HeroBody& hero) override;
    bool isOn() const override { return on_; }
    int count() const { return count_; }
    // Restarts the cycle from a given count (the start value is drawn at random).
    void setCount(int c) { count_ = c; }

protected:
    bool burning() const override { return on_; }
    void spriteRemoved(rt::Event& e) override;

private:
    void tick();
    int count_;
    bool on_ = true;
    std::unique_ptr<rt::Timer> timer_;
};
