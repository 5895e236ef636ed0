#pragma once
// A squat, sturdy goblin: patrols and chases like the green one, but attacks with a short charge
// along the ground that kicks up two splashes of dust. A hit during its wind-up cancels the charge.
#include <string>
#include <vector>

#include "game/enemy/Enemy.h"

class FatGoblin : public Enemy {
public:
    static constexpr const char* WALK = "walk";
    static constexpr const char* FALL = "fall";
    static constexpr const char* READY_TO_ATTACK = "readyToAttack";
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* ATTACKED = "attacked";
    static constexpr const char* DIE = "die";

    static constexpr double BODY_W = 38, BODY_H = 25;
    static constexpr double CELL_W = 55, CELL_H = 40;
    static constexpr double EDGE_AHEAD = 20, EDGE_BELOW = 7;
    static constexpr int WIND_UP_MS = 500;
    static constexpr int PLOP1_MS = 225, PLOP2_MS = 450;
    static constexpr double PLOP_AHEAD = 30;
    static constexpr int HURT_MS = 800;
    static constexpr int DIE_INTERVAL = 200;
    static constexpr double DEATH_HOP = 0.6, DEATH_BOUNCE = 0.9;
    static constexpr double SOUND_FROM_MS = 50;

    explicit FatGoblin(World* level = nullptr);

    void setDir(const std::string& dir = "") override;
    void moveX() override;
    void attack() override;
    void hit(Mass& by) override;
    void touchHero() override;
    void fall() override;
    // The splash where it died.
    void leaveRemains(World& world) override;

    bool windingUp() const { return windUp.running(); }

protected:
    FatGoblin(World* level, const char* sheet, int coins);
    // The constructor's numbers, after the body and before the picture.
    virtual void init();
    void addEnemyBonus() override;
    void walk() override;
    void giveScore(Bullet& bullet) override { goblinScore(bullet); }
    void changeState(const std::string& s, bool force = false) override;
    void frameCompleted(rt::Event& e) override;
    void die() override;
    void enemyRemoved() override;

    // The attack proper, after the wind-up or at once on contact.
    virtual void attack2();
    // A dust splash in front.
    void addPlop();
    void showState(const std::string& s);

    std::vector<int> attackFrames{6, 7, 8, 6, 7, 8};
    int numContentCoins = 2;
    bool cancelAttack = false;
    std::string attSnd = "fat_goblin_attack";
    std::string dieSnd = "fat_goblin_death";
    EnemyTimer windUp, plop1, plop2;
};
