#pragma once
// The magic lamp, one of the two mission items. It falls and rests like any loose item; its flame
// flickers by the level's frame step even while the level is paused.
#include <memory>

#include "game/item/GameItem.h"

class Lamp : public GameItem {
public:
    static constexpr const char* SHEET = "lamp";
    static constexpr const char* FLAME_SHEET = "lamp_flame";
    static constexpr double FLAME_X = 16;
    static constexpr const char* KIND = "Lamp";

    explicit Lamp(World* level = nullptr);
    Role role() const override { return Role::Lamp; }
    bool collect(HeroBody& hero) override;

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override;

private:
    std::shared_ptr<GameSprite> flame_;
};
