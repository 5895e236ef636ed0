/*
 * Each frame follow() picks a point to track, in window units, and shifts the level by however far
 * that point lies outside the hold area. The panel and controls move by the opposite amount, since
 * they ride on the level. When a shift runs past the world's edge, the level is clamped and they
 * are placed afresh from the view's edge.
 */
#include "level/LevelCamera.h"

#include <cmath>

#include "level/MainGame.h"
#include "data/GameValues.h"
#include "data/GameFlags.h"
#include "game/HeroBody.h"
#include "game/Panel.h"
#include "game/backgrounds/Background.h"
#include "runtime/Stage.h"

namespace {
constexpr int SHIFT_KEY = 16;
}

void LevelCamera::moveControlsBy(double dx, double dy) {
    if (level_.getPanel()) {
        level_.getPanel()->x += dx;
        level_.getPanel()->y += dy;
    }
    for (auto& c : controls_) {
        c.obj->x += dx;
        c.obj->y += dy;
    }
}

void LevelCamera::placeControlsX(double viewLeft) {
    if (level_.getPanel()) level_.getPanel()->x = viewLeft;
    // A pad is set from the view's edge by its own size: one 100 wide gets viewLeft + 70. Other
    // controls keep their home offset.
    for (auto& c : controls_) c.obj->x = c.pad ? viewLeft + c.obj->width() / 2 + 20 : c.homeX + viewLeft;
}

void LevelCamera::placeControlsY(double viewTop) {
    if (level_.getPanel()) level_.getPanel()->y = viewTop;
    for (auto& c : controls_)
        c.obj->y = c.pad ? viewTop + GameValues::gameHeight - c.obj->height() / 2 - 20 : c.homeY + viewTop;
}

void LevelCamera::follow() {
    MainGame& level = level_;  // the level itself is what scrolls
    const double W = GameValues::gameWidth, H = GameValues::gameHeight;
    const double holdX = HERO_SCREEN_X, top = HERO_TOP, bottom = H - HERO_BOTTOM_GAP;
    double sx = 0, sy = 0;
    auto* stage = level.stage();
    free_ = GameFlags::debug && stage && stage->isKeyDown(SHIFT_KEY);
    if (free_) {
        // A point just beyond the hold band in the arrows' direction pans the view.
        const double pan = FREE_CAMERA_PAN;
        sx = holdX + (stage->isKeyDown(rt::key::RIGHT) ? pan : 0) - (stage->isKeyDown(rt::key::LEFT) ? pan : 0);
        // With no vertical arrow held, sy equals top, which triggers neither vertical branch, so
        // the view keeps its height.
        sy = stage->isKeyDown(rt::key::DOWN) ? bottom + pan : stage->isKeyDown(rt::key::UP) ? top - pan : top;
    } else if (GameFlags::followMouse && stage) {
        sx = stage->mouseX();
        sy = stage->mouseY();
    } else {
        const HeroBody* hero = level.getHero();
        if (!hero) return;
        sx = level.x + hero->x;
        sy = level.y + hero->y;
    }

    // The level's position runs from 0 down to these negative limits, where the view meets the
    // world's right and bottom edges.
    const double minX = -(level.settings().mapWidth - W), minY = -(level.settings().mapHeight - H);
    if (sx > holdX) {
        // Only whole units are scrolled: a point at 312.7 moves the level by 12, and the 0.7 stays
        // until a later frame.
        const double d = std::trunc(sx - holdX);
        level.x -= d;
        moveControlsBy(d, 0);
        if (level.x < minX) {
            level.x = minX;
            // The relative move above overshot along with the level, so the controls are set
            // absolutely here; otherwise they would drift at the edge.
            placeControlsX(level.settings().mapWidth - W);
        }
    } else if (sx < holdX) {
        const double d = std::trunc(holdX - sx);
        level.x += d;
        moveControlsBy(-d, 0);
        if (level.x > 0) {
            level.x = 0;
            placeControlsX(0);
        }
    }
    if (sy > bottom) {
        const double d = std::trunc(sy - bottom);
        level.y -= d;
        moveControlsBy(0, d);
        if (level.y < minY) {
            level.y = minY;
            placeControlsY(level.settings().mapHeight - H);
        }
    } else if (sy < top) {
        const double d = std::trunc(top - sy);
        level.y += d;
        moveControlsBy(0, -d);
        if (level.y > 0) {
            level.y = 0;
            placeControlsY(0);
        }
    }
    // Runs last so that the background gets the clamped position.
    if (level.settings().background) level.settings().background->moveBg(level.x, level.y, level.settings().mapWidth, W, level.settings().mapHeight, H);
}
