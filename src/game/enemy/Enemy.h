#pragma once
// The base of every hostile body. The level drives it each frame (moves, runAI, contacts) and
// removes it on "enemyDie"; `count` tells the level how many enemies are in play anywhere.
#include <optional>
#include <string>
#include <vector>

#include "game/HurtsHero.h"
#include "game/Mass.h"

class HeroBody;
class Trap;

class Enemy : public Mass, public HurtsHero {
public:
    static constexpr const char* ENEMY_DIE = "enemyDie";
    // Enemies constructed and not yet detached.
    static inline int count = 0;

    explicit Enemy(World* level = nullptr);
    ~Enemy() override;
    BodyKind bodyKind() const override { return BodyKind::Enemy; }

    bool enabled = true;
    bool chasing = false;

    virtual void setHero(HeroBody* h) { hero = h; }
    HeroBody* getHero() const { return hero; }
    virtual void runAI() {}
    // A hero projectile or a fire reached the enemy.
    virtual void hit(Mass& by) {}
    virtual void touchHero() {}
    virtual void touchTrap(Trap& trap);
    int getDamage() const override { return int(damage); }

    // What the kind leaves where it ended (a blast, a splash), after the level let it go; its
    // coins are the level's to throw out.
    virtual void leaveRemains(World& world) {}

    // What the enemy leaves behind ("Coin", "BlueCoin"); none once cleared.
    const std::vector<std::string>* getContents() const { return contents ? &*contents : nullptr; }
    void clearContents() { contents.reset(); }

protected:
    virtual void addEnemyBonus() { contents.emplace(); }
    void enemyRemoved();

    double health = 5;
    double damage = 1;
    HeroBody* hero = nullptr;
    std::optional<std::vector<std::string>> contents;

private:
    bool counted_ = true;
};
