#pragma once
// What the level asks of its hero. The real hero derives from this and brings the behaviour; the
// counters here are plain so that a level can run with a bare body in its place.
#include <algorithm>
#include <string>
#include <vector>

#include "game/HurtsHero.h"
#include "game/Mass.h"

class HeroBody : public Mass {
public:
    static constexpr double MAX_HEALTH = 5;

    explicit HeroBody(World* level = nullptr) : Mass(level) {}
    BodyKind bodyKind() const override { return BodyKind::Hero; }

    virtual void setLives(int n) { lives = n; }
    virtual int getLives() const { return lives; }
    virtual void addLives(int n = 1) { lives += n; }
    virtual void setCoins(int n) { coins = n; }
    virtual int getCoins() const { return coins; }
    virtual void addCoin(int n = 0) { coins += n == 0 ? 1 : n; }
    virtual void setFireBalls(int n) { fireBalls = n; }
    virtual int getFireBalls() const { return fireBalls; }
    virtual void addFireBalls(int n) { fireBalls += n; }
    virtual double getHealth() const { return health; }
    virtual void addHealth(double amount) {
        if (health >= MAX_HEALTH) return;
        health = std::min(MAX_HEALTH, health + amount);
    }
    virtual void addItem(const std::string& kind) {
        if (!hasItem(kind)) items.push_back(kind);
    }
    virtual bool hasItem(const std::string& kind) const {
        for (const auto& k : items)
            if (k == kind) return true;
        return false;
    }
    const std::vector<std::string>& heldItems() const { return items; }

    // Controls and contacts, called by the level every frame.
    virtual void droop(bool down) { drooping = down; }
    bool isDrooping() const { return drooping; }
    virtual void touchEnemy(HurtsHero& source, bool burn = false) {}
    virtual void intro() {}
    virtual bool isShielded() const { return false; }
    // The player's second throw (the first is Mass::attack); a bare body has none.
    virtual void attackFireBall() {}
    // Knocked back by a hurt: the player's controls wait meanwhile.
    virtual bool hurting() const { return false; }
    // The picture state the state dump reports; a bare body has none.
    virtual const std::string& getState() const {
        static const std::string none;
        return none;
    }
    // Taking part in play (enemies ignore a hero who is not).
    virtual bool isActive() const { return true; }

protected:
    int lives = 0, coins = 0, fireBalls = 0;
    double health = MAX_HEALTH;
    bool drooping = false;
    std::vector<std::string> items;
};
