#pragma once
// A faster goblin that hops up low steps or hesitates in front of them, and at an edge turns back
// only sometimes. It leaves a blue coin.
#include "game/enemy/GreenGoblin.h"

class RedGoblin : public GreenGoblin {
public:
    static constexpr double STEP_AHEAD = 25, STEP_TOP = -60, STEP_FOOT = -10;
    static constexpr double EDGE_BELOW = 5;
    static constexpr int STUPID_DUR = 1000;
    static constexpr double JUMP_PROB = 0.6;

    explicit RedGoblin(World* level = nullptr);
    void moveX() override;
    bool hesitating() const { return stupidTimer.running(); }

protected:
    RedGoblin(World* level, const Look& look);
    void addEnemyBonus() override;
    void enemyRemoved() override;

    EnemyTimer stupidTimer;
};
