#pragma once
// The base of every hostile body. The level drives it each frame (moves, runAI, contacts) and
// removes it on "enemyDie"; `count` tells the level how many enemies are in play anywhere.
//
// Kinds decide everything inside their horizontal move step (`moveX`), which the level reaches
// once per frame through getNextX; `runAI` stays empty.
#include <optional>
#include <string>
#include <vector>

#include "game/HurtsHero.h"
#include "game/Mass.h"
#include "game/enemy/EnemyTimer.h"

class Bullet;
class HeroBody;
class Trap;

class Enemy : public Mass, public HurtsHero {
public:
    static constexpr const char* ENEMY_DIE = "enemyDie";
    // Line-of-sight samples along the way to the hero, and their heights around the feet line.
    static constexpr int SIGHT_STEP = 15;
    static constexpr double KNEE = -10, UNDER_FOOT = 10;
    // Bullet knock-back speeds, in the air and on the ground.
    static constexpr double KNOCK_AIR = 100, KNOCK_GROUND = 500;
    // A fire trap throws the enemy up and away.
    static constexpr double FIRE_THROW_UP = 300, FIRE_THROW_SIDE = 100;
    // A hit more than this far above the feet scores high.
    static constexpr double HIGH_HIT = 20;
    static constexpr int HIGH_POINTS = 50, LOW_POINTS = 10;
    static constexpr double POINTS_ABOVE = 30;
    // Enemies constructed and not yet detached.
    static inline int count = 0;

    explicit Enemy(World* level = nullptr);
    ~Enemy() override;
    BodyKind bodyKind() const override { return BodyKind::Enemy; }

    bool enabled = true;
    bool chasing = false;

    virtual void setHero(HeroBody* who) { hero = who; }
    HeroBody* getHero() const { return hero; }
    virtual void runAI() {}
    // A hero projectile or a fire reached the enemy.
    virtual void hit(Mass& by);
    virtual void touchHero() {}
    virtual void touchTrap(Trap& trap);
    int getDamage() const override { return int(damage); }
    // Kinds show their facing and reset their patrol bookkeeping here.
    virtual void setDir(const std::string& dir = "") { moveDir = dir; }

    // What the kind leaves where it ended (a blast, a splash), after the level let it go; its
    // coins are the level's to throw out.
    virtual void leaveRemains(World& world) {}

    // What the enemy leaves behind ("Coin", "BlueCoin"); none once cleared.
    const std::vector<std::string>* getContents() const { return contents ? &*contents : nullptr; }
    void clearContents() { contents.reset(); }

    const std::string& getState() const { return state; }
    double getHealth() const { return health; }
    // Waiting before its next attack decision.
    bool attackWaiting() const { return attackTimer.running(); }

protected:
    // Holds the walking speed to maxSpeed while `limited`, and lets a crawl below 1 stop dead.
    void capSpeed(bool limited) {
        if (vtx >= maxSpeed && limited)
            vtx = maxSpeed;
        else if (vtx <= -maxSpeed && limited)
            vtx = -maxSpeed;
        else if (vtx > -1 && vtx < 1)
            vtx = 0;
    }
    virtual void addEnemyBonus() { contents.emplace(); }
    virtual void walk() {}
    virtual void giveScore(Bullet& bullet) {}
    // Reports the death; the level removes the enemy before this returns.
    virtual void die();
    virtual void attackOrNot();
    virtual void attackTimerListener() { attackTimer.stop(); }
    // Whether a level point is empty: no terrain and no container there.
    bool checkHole(double px, double py) const;
    virtual void changeState(const std::string& s, bool force = false);
    // The way to the hero has no wall at knee height and no gap under the feet.
    virtual bool noObstacle();
    // Detached from the level: kinds stop their own pending calls here too.
    virtual void enemyRemoved();

    // Shared by the kinds that chase: turn toward a visible hero on the same level and decide
    // whether to attack when he is close.
    void chaseHero();
    // Turn toward a hero within `range` along a clear way, and decide within `attackRange`.
    void faceHero();
    void bulletKnockBack(const Bullet& bullet);
    // The goblins' points for a hit: more for a hit high on the body.
    void goblinScore(const Bullet& bullet);
    void playSound(const std::string& sound, double startMs = 0) const;

    double health = 5;
    double damage = 1;
    std::string state;
    HeroBody* hero = nullptr;
    double range = 100;
    double rangeY = 20;
    double attackRange = 50;
    double attackProb = 0.5;
    EnemyTimer attackTimer;
    double attackWait = 2000;
    double attackSpeed = 200;
    std::optional<std::vector<std::string>> contents;

private:
    bool counted_ = true;
};
