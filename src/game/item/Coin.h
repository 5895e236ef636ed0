#pragma once
// A coin: placed ones stay put and spin; loose ones (thrown out of enemies and containers) fly,
// bounce and slide to a stop. Touching it is worth one coin.
#include "game/item/GameItem.h"

class Coin : public GameItem {
public:
    static constexpr double CELL_W = 17, CELL_H = 16;
    static constexpr int INTERVAL = 120;
    static constexpr const char* SHEET = "coin";

    // `loose` coins move under the body rules; `offset` shifts a coin placed before it is attached.
    explicit Coin(World* level = nullptr, bool loose = false, double offset = 0, const char* sheet = SHEET);
    BodyKind bodyKind() const override { return BodyKind::Coin; }
    Role role() const override { return Role::Coin; }
    bool collect(HeroBody& hero) override;

    // Speed along an angle in radians (0 to the right, pi/2 straight up).
    void setSpeed(double speed, double angle);

protected:
    void spriteAdded(rt::Event& e) override;

private:
    double offset_;
    bool shifted_ = false;
};
