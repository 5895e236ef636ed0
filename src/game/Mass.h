#pragma once
// A sprite that moves under the game's simple physics. A body never collides by itself: each frame
// the level asks it for a proposed position one axis at a time (getNextY, getNextX), corrects
// nextX / nextY against the terrain, reports what it met (landed, hitCeil, fall, a wall reaction)
// and finally lets it commit with update().
//
// Speeds are in units per second and are integrated with the frame time in seconds; horizontal
// acceleration and friction are applied once per horizontal step (once per frame), whatever the
// frame's length.
#include <string>

#include "kit/game/GameSprite.h"

class World;

// How the terrain passes treat a body: who stands on containers, and what a wall does to it.
enum class BodyKind { Other, Hero, Enemy, Coin, Item, Container, Projectile };

class Mass : public GameSprite {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    // Below this rebound speed (units/s, scaled by the frame time) a landing is final.
    static constexpr double BOUNCE_THRESHOLD = 600;
    static constexpr double DEAD_ZONE = 10;
    static constexpr double FLIP_NUDGE = 2;

    explicit Mass(World* main = nullptr);

    virtual BodyKind bodyKind() const { return BodyKind::Other; }

    double getNextY(double t);
    double getNextX(double t);
    virtual double getSpeedX() { return vtx; }
    virtual void moveX();
    void update();

    void setDir(const std::string& dir = "") { moveDir = dir; }
    virtual void jump(double k = 0);
    virtual void fall() { onAir = true; }
    virtual void landed(double t);
    virtual void hitCeil();
    virtual void flip(bool reset = true);
    void setRotation();
    virtual void attack() {}

    bool isOnAir() const { return onAir; }
    double getVtx() const { return vtx; }
    void setVtx(double v) { vtx = v; }
    double getVt() const { return vt; }
    void setVt(double v) { vt = v; }
    double getVtr() const { return vtr; }
    void setVtr(double v) { vtr = v; }
    void stopMove() { vtx = 0; }
    void stopMoving() { vtx = 0; }
    const std::string& getDir() const { return moveDir; }

    // Body shape, read by the terrain passes.
    double w = 0, h = 0;
    double tSide = 0, bSide = 0, lSide = 0, rSide = 0;
    // Proposed position of this frame; the level corrects it in place.
    double nextX = 0, nextY = 0;

    World* main = nullptr;

protected:
    void drawObject() override;
    void spriteAdded(rt::Event& e) override;

    double vt = 0, vtx = 0, vtr = 0;
    double g = 500;
    double maxFallSpeed = 300;
    double maxBounceSpeed = 100;
    double bounceRatio = 0;
    double jumpSpeed = 100;
    double maxSpeed = 100;
    double acceleration = 40;
    double friction = 0.8;
    bool onAir = false;
    std::string moveDir;
    double prevX = 0;
};
