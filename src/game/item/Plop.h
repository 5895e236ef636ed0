#pragma once
// The splat a fat goblin leaves where it ended: four pictures, then the level takes it away.
#include "kit/game/GameSprite.h"

class World;

class Plop : public GameSprite {
public:
    static constexpr double CELL = 25;
    static constexpr int INTERVAL = 75;
    static constexpr const char* SHEET = "splat";

    explicit Plop(World* level = nullptr);

protected:
    void spriteAdded(rt::Event& e) override;
    void frameCompleted(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    World* level_;
    bool leaving_ = false;
};
