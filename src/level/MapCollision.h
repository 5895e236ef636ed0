#pragma once
// Corrects the bodies' proposed positions against the level's terrain and containers, one axis at a
// time, and tells each body what it met.
//
//  - terrain: a point is solid where the collision picture is drawn (outside it is free);
//  - containers: solid boxes for the hero, coins and enemies (landing on them and the sides, never
//    from below); a container also rests on a container that lies lower;
//  - the world's side edges stop every body; nothing bounds the top or the bottom.
//
// Only the proposed position is tested, never the path to it: the picture's floors and walls must be
// thicker than one frame's move.
#include <functional>
#include <vector>

#include "level/CollisionMask.h"
#include "runtime/Geometry.h"

class Mass;

// One container as the passes see it: its hit box in world units and what the passes need of it.
struct SolidBox {
    rt::Rect box;
    double y = 0;  // the container's own position (the "lies lower" test)
    const Mass* body = nullptr;  // the container itself, so that it never rests on its own box
    bool springing = false;  // a spring box that is launching what lands on it
};

class MapCollision {
public:
    static constexpr double H_PUSH_STEP = 0.5;
    static constexpr double WALL_EXTRA = 1;
    static constexpr double V_PUSH_STEP = 0.1;
    static constexpr double PROBE_OUTSIDE = 1;  // wall probes: this far outside the body's side
    static constexpr double PROBE_INSIDE = 1;  // floor/ceiling probes: this far inside its sides
    static constexpr double CLIMB_AHEAD = 4;
    static constexpr double CLIMB_UP = 4;
    static constexpr double TALL_BODY = 30;  // pictures taller than this probe walls higher up
    static constexpr double TALL_PROBE = 10;
    static constexpr double SHORT_PROBE = 5;
    static constexpr double GROUND_LOOK = 5;
    static constexpr double BOX_PROBE = 5;
    static constexpr double SPRING_SPEED = 500;

    using BoxSource = std::function<void(std::vector<SolidBox>&)>;

    MapCollision() = default;
    explicit MapCollision(const rt::BitmapData& map) { setMap(map); }

    // Packs the collision picture; the world is as large as the picture unless told otherwise.
    void setMap(const rt::BitmapData& map);
    const CollisionMask& mask() const { return mask_; }
    double mapWidth = 0, mapHeight = 0;

    // The level's containers, asked for afresh whenever a pass needs them (they move during a frame).
    void setSpecialItems(BoxSource source) { source_ = std::move(source); }
    const std::vector<SolidBox>& getSpecialItemList();

    // The point tests the passes use; enemies use them for their own ground and obstacle tests.
    bool hitTestMap(double x, double y) const { return mask_.solidAt(x, y); }
    bool hitTestSpecialItems(double x, double y);

    // The vertical pass: sets body.nextY; may call hitCeil, landed, fall and setVt.
    void getNextY(Mass& body, double dt);
    // The horizontal pass: sets body.nextX; may give the wall reaction.
    void getNextX(Mass& body, double dt);
    // The wall reaction, by kind of body.
    void objHitMap(Mass& body);
    // A projectile that meets a wall explodes; the level supplies how.
    std::function<void(Mass&)> explodeProjectile;

    // The per-kind orders of one frame (the hero's is the level's own: it steers in between).
    void moveYThenX(Mass& body, double dt);  // collectibles, containers, short-lived bodies
    void moveXThenY(Mass& body, double dt);  // enemies and projectiles

private:
    static bool standsOnContainers(const Mass& body);

    CollisionMask mask_;
    BoxSource source_;
    std::vector<SolidBox> boxes_;
};
