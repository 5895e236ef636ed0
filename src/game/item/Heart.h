#pragma once
// A heart: fills the hero's health. It turns about its upright axis; once taken it spins out and
// fades over 2 s, then takes itself away.
#include "game/item/GameItem.h"

class Heart : public GameItem {
public:
    static constexpr double CELL = 25;
    static constexpr double TURN_PER_FRAME = 5;  // degrees per display frame
    static constexpr double SPIN_OUT_TIME = 2;
    static constexpr double SPIN_OUT_TURNS = 6;
    static constexpr const char* SHEET = "heart";
    static constexpr const char* SND = "heart";

    explicit Heart(World* level = nullptr);
    Role role() const override { return Role::Heart; }
    void touchHero() override;
    bool collect(HeroBody& hero) override;
    double turn() const { return turn_; }

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override;

private:
    void setTurn(double deg);
    double turn_ = 0;
    bool leaving_ = false;
};
