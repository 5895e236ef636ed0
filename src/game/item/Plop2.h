#pragma once
// A small splash that plays once where a ball ended or a fat goblin struck, then asks the level to
// take it away.
#include "kit/game/GameSprite.h"

class World;

class Plop2 : public GameSprite {
public:
    static constexpr double CELL_W = 20, CELL_H = 20;
    static constexpr int INTERVAL = 50;
    static constexpr const char* SHEET = "splash";

    explicit Plop2(World* level = nullptr);

protected:
    void spriteAdded(rt::Event& e) override;
    void frameCompleted(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    World* level_;
    bool leaving_ = false;
};
