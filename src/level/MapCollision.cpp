/*
 * Moves a body one axis at a time. Each pass takes a proposed coordinate from the body, tests a
 * few points against the terrain mask and, for some kinds of body, the container boxes, then
 * shifts the proposal back in small steps until the points are free. The vertical pass reads the
 * body's current x and the horizontal pass its current y, so neither depends on the other's
 * proposal, and moveYThenX and moveXThenY call body.update() after both.
 */
#include "level/MapCollision.h"

#include <cmath>

#include "game/Mass.h"

// Overwrites mapWidth and mapHeight, so a world size that differs from the picture must be set
// after this call.
void MapCollision::setMap(const rt::BitmapData& map) {
    mask_ = CollisionMask(map);
    mapWidth = map.width();
    mapHeight = map.height();
}

// Refills one shared buffer on each call and returns a reference to it. A loop over the result
// must not lead to another call, here or through hitTestSpecialItems, or the list changes under
// it. Without a source the list is empty.
const std::vector<SolidBox>& MapCollision::getSpecialItemList() {
    boxes_.clear();
    if (source_) source_(boxes_);
    return boxes_;
}

bool MapCollision::hitTestSpecialItems(double x, double y) {
    for (const SolidBox& b : getSpecialItemList())
        if (b.box.contains(x, y)) return true;
    return false;
}

bool MapCollision::standsOnContainers(const Mass& body) {
    const BodyKind k = body.bodyKind();
    return k == BodyKind::Hero || k == BodyKind::Coin || k == BodyKind::Enemy;
}

void MapCollision::getNextY(Mass& body, double dt) {
    body.nextY = body.getNextY(dt);
    const double x = body.x;
    // Truncation is towards zero: sides at -12.6 and 12.6 give probes at x - 11 and x + 11.
    // Staying inside the sides keeps a wall the body merely touches from counting as floor or
    // ceiling.
    const double lx = x + std::trunc(body.lSide) + PROBE_INSIDE;
    const double rx = x + std::trunc(body.rSide) - PROBE_INSIDE;
    auto solidRow = [&](double py) { return mask_.solidAt(lx, py) || mask_.solidAt(rx, py); };

    // Negative speed is upwards. A body at zero speed takes the landing branches, so one at rest
    // is tested against the floor again each frame.
    if (body.getVt() < 0) {
        if (solidRow(body.nextY + body.tSide)) {
            while (solidRow(body.nextY + body.tSide)) body.nextY += V_PUSH_STEP;
            body.hitCeil();
        }
    } else if (solidRow(body.nextY + body.bSide)) {
        while (solidRow(body.nextY + body.bSide)) body.nextY -= V_PUSH_STEP;
        body.landed(dt);
    } else if (standsOnContainers(body)) {
        // Containers carry what lands on them; from below they are no ceiling.
        for (const SolidBox& b : getSpecialItemList()) {
            auto holds = [&] {
                const double feet = body.nextY + body.bSide;
                return b.box.contains(x + body.rSide, feet) || b.box.contains(x + body.lSide, feet);
            };
            if (!holds()) continue;
            while (holds()) body.nextY -= V_PUSH_STEP;
            body.landed(dt);
            // Set after landed(), so the launch speed stands whatever landed() did to the speed.
            if (b.springing) body.setVt(-SPRING_SPEED);
            // Returning skips the look for ground at the end, which tests terrain only and would
            // call fall() on a body resting on a box.
            return;
        }
    } else if (body.bodyKind() == BodyKind::Container) {
        // A container rests on another one only when that one lies lower.
        for (const SolidBox& b : getSpecialItemList()) {
            // The strict comparison also means two containers at the same height never hold each
            // other.
            if (b.body == &body || !(b.y > body.y)) continue;
            auto holds = [&] {
                const double feet = body.nextY + body.bSide;
                // Probes at half the sides: with sides at -20 and 20 they sit at -10 and 10, so a
                // box reaching under only the outermost 5 units does not hold the container.
                return b.box.contains(x + body.rSide / 2, feet) || b.box.contains(x + body.lSide / 2, feet);
            };
            if (!holds()) continue;
            while (holds()) body.nextY -= V_PUSH_STEP;
            body.landed(dt);
            return;
        }
    }

    // With the feet at 100, fall() is called only if both probes at 105 are free, so a small drop
    // does not start a fall.
    if (!solidRow(body.nextY + body.bSide + GROUND_LOOK)) body.fall();
}

void MapCollision::getNextX(Mass& body, double dt) {
    body.nextX = body.getNextX(dt);
    const double vtx = body.getVtx();  // the speed after this frame's steering
    const double rOff = std::trunc(body.rSide) + PROBE_OUTSIDE;
    const double lOff = std::trunc(body.lSide) - PROBE_OUTSIDE;
    // Computed anew from nextX on each call, which is what lets the push loops below end.
    auto rightCol = [&] { return body.nextX + rOff; };
    auto leftCol = [&] { return body.nextX + lOff; };

    const double secondProbe = body.height() > TALL_BODY ? TALL_PROBE : SHORT_PROBE;
    // From the feet up: bSide 20, h 40 and the tall probe give 20, 10, 0, -10 and then tSide. The
    // feet must stay first, since the climb test looks at index 0 only.
    const double heights[] = {body.bSide, body.bSide - secondProbe, body.bSide - 0.5 * body.h,
                              body.bSide - 0.75 * body.h, body.tSide};
    for (int i = 0; i < 5 && vtx != 0; ++i) {
        const double py = body.y + heights[i];
        const bool feet = i == 0;
        if (vtx > 0 && mask_.solidAt(rightCol(), py)) {
            // A low step or a gentle slope: walk into it, the vertical pass lifts the body out.
            if (feet && !mask_.solidAt(rightCol() + CLIMB_AHEAD, py - CLIMB_UP)) break;
            while (mask_.solidAt(rightCol(), py)) body.nextX -= H_PUSH_STEP;
            body.nextX -= WALL_EXTRA;
            objHitMap(body);
            break;
        }
        if (vtx < 0 && mask_.solidAt(leftCol(), py)) {
            // With the probe at (50, 200), a free point at (46, 196) means the step can be
            // climbed. The break then skips the higher rows too.
            if (feet && !mask_.solidAt(leftCol() - CLIMB_AHEAD, py - CLIMB_UP)) break;
            while (mask_.solidAt(leftCol(), py)) body.nextX += H_PUSH_STEP;
            body.nextX += WALL_EXTRA;
            objHitMap(body);
            break;
        }
    }

    // The world's sides and the containers push whatever the motion was.
    if (leftCol() <= 0) {
        while (leftCol() <= 0) body.nextX += H_PUSH_STEP;
        // Zero itself counts as outside: a left probe at -0.7 moves to -0.2 and then 0.3 before
        // the body reacts.
        objHitMap(body);
    } else if (rightCol() >= mapWidth) {
        while (rightCol() >= mapWidth) body.nextX -= H_PUSH_STEP;
        objHitMap(body);
    } else if (standsOnContainers(body)) {
        // Probing above the feet keeps the box a body stands on from acting as a wall.
        const double py = body.y + body.bSide - BOX_PROBE;
        for (const SolidBox& b : getSpecialItemList()) {
            if (b.box.contains(rightCol(), py)) {
                while (b.box.contains(rightCol(), py)) body.nextX -= H_PUSH_STEP;
                objHitMap(body);
                return;
            }
            if (b.box.contains(leftCol(), py)) {
                while (b.box.contains(leftCol(), py)) body.nextX += H_PUSH_STEP;
                objHitMap(body);
                return;
            }
        }
    }
}

void MapCollision::objHitMap(Mass& body) {
    switch (body.bodyKind()) {
        case BodyKind::Enemy:
        case BodyKind::Coin:
        case BodyKind::Item:
            body.flip();
            break;
        case BodyKind::Projectile:
            // Without a handler the projectile is only pushed out of the wall.
            if (explodeProjectile) explodeProjectile(body);
            break;
        case BodyKind::Hero:
            body.setVtx(0);
            break;
        case BodyKind::Container:
        case BodyKind::Other:
            break;
    }
}

void MapCollision::moveYThenX(Mass& body, double dt) {
    getNextY(body, dt);
    getNextX(body, dt);
    body.update();
}

void MapCollision::moveXThenY(Mass& body, double dt) {
    getNextX(body, dt);
    getNextY(body, dt);
    body.update();
}
