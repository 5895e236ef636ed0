#pragma once
// The plain goblin and the base of its family: patrols a platform, turns at edges and walls, chases
// a hero it sees on its own level, crouches for a second and leaps at him.
#include <string>
#include <vector>

#include "game/enemy/Enemy.h"

class GreenGoblin : public Enemy {
public:
    static constexpr const char* WALK = "walk";
    static constexpr const char* FALL = "fall";
    static constexpr const char* ATTACK = "attack";
    static constexpr const char* READY_TO_ATTACK = "readyToAttack";
    static constexpr const char* ATTACKED = "attacked";
    static constexpr const char* DIE = "die";

    static constexpr double BODY_W = 33, BODY_H = 50;
    static constexpr double INNER_HEIGHT = 0.8;  // of the cell
    static constexpr double EDGE_AHEAD = 20, EDGE_BELOW = 7;
    static constexpr double NO_TURN = 99999;
    static constexpr int CROUCH_MS = 1000;
    static constexpr int HURT_MS = 800;
    static constexpr int DIE_INTERVAL = 50;
    static constexpr double FADE_SECONDS = 0.4;

    // The pictures of each state, frames numbered from 1.
    struct Look {
        const char* sheet;
        double cellW;
        std::vector<int> walk;
        int ready;
        std::vector<int> attack;
        int fall;
        int attacked;
        bool fades;  // the dying pictures fade out
    };

    explicit GreenGoblin(World* level = nullptr);

    void setDir(const std::string& dir = "") override;
    double getSpeedX() override;
    void attack() override;
    void hit(Mass& by) override;
    void touchHero() override;
    void fall() override;
    void flip(bool reset = true) override;
    void moveX() override;

    bool crouching() const { return readyToAttack.running(); }
    bool forcedToFall() const { return forceFall; }

protected:
    GreenGoblin(World* level, const Look& look);

    void addEnemyBonus() override;
    void walk() override;
    void giveScore(Bullet& bullet) override { goblinScore(bullet); }
    void changeState(const std::string& s, bool force = false) override;
    void frameCompleted(rt::Event& e) override;
    void waitFinished() override;
    void die() override;
    void enemyRemoved() override;

    virtual void moveHorz();
    // The drive toward `moveDir` and the speed limit, the tail of every goblin's move step.
    void drive();
    void limitSpeed();
    virtual void attack2();
    virtual void forceAttack() { attack2(); }
    // Shows the pictures of a state just entered.
    virtual void showState(const std::string& s);
    void fadeOut();
    // A single picture held for `ms` (locked), as the state just entered shows it.
    void holdFrame(int frame, int ms);

    const Look* look_;
    EnemyTimer readyToAttack;
    double minLand = 60;
    double lastX = NO_TURN;
    bool forceFall = false;
    std::string attackSnd = "goblin_attack";
    std::string dieSnd = "goblin_death";
};
