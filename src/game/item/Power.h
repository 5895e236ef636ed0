#pragma once
// The fireball power-up: six glowing circles swinging around a point. Taken, it gives the hero
// fireballs, throws its circles apart and fades away by itself.
#include <memory>
#include <vector>

#include "game/item/GameItem.h"
#include "runtime/Shape.h"

class Power : public GameItem {
public:
    static constexpr int NUM_CIRCLES = 6;
    static constexpr int FIREBALLS = 5;
    static constexpr double LEAVE_TIME = 0.5;
    static constexpr double SCATTER = 100;
    static constexpr const char* SND = "power_up";

    explicit Power(World* level = nullptr);
    Role role() const override { return Role::Power; }
    void touchHero() override;
    bool collect(HeroBody& hero) override;
    const std::vector<std::shared_ptr<rt::Shape>>& circles() const { return circles_; }

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override;

private:
    std::vector<std::shared_ptr<rt::Shape>> circles_;
    std::vector<int> speeds_;
    bool leaving_ = false;
};
