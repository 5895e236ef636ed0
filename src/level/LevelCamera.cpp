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

void LevelCamera::moveControlsBy(MainGame& level, double dx, double dy) {
    if (level.panel) {
        level.panel->x += dx;
        level.panel->y += dy;
    }
    for (auto& c : level.virtualBtns) {
        c.obj->x += dx;
        c.obj->y += dy;
    }
}

void LevelCamera::placeControlsX(MainGame& level, double viewLeft) {
    if (level.panel) level.panel->x = viewLeft;
    for (auto& c : level.virtualBtns) c.obj->x = c.pad ? viewLeft + c.obj->width() / 2 + 20 : c.homeX + viewLeft;
}

void LevelCamera::placeControlsY(MainGame& level, double viewTop) {
    if (level.panel) level.panel->y = viewTop;
    for (auto& c : level.virtualBtns)
        c.obj->y = c.pad ? viewTop + GameValues::gameHeight - c.obj->height() / 2 - 20 : c.homeY + viewTop;
}

void LevelCamera::moveStage(MainGame& level) {
    const double W = GameValues::gameWidth, H = GameValues::gameHeight;
    const double holdX = MainGame::HERO_SCREEN_X, top = MainGame::HERO_TOP, bottom = H - MainGame::HERO_BOTTOM_GAP;
    double sx = 0, sy = 0;
    auto* stage = level.stage();
    level.freeCamera = GameFlags::debug && stage && stage->isKeyDown(SHIFT_KEY);
    if (level.freeCamera) {
        // A point just beyond the hold band in the arrows' direction pans the view.
        const double pan = MainGame::FREE_CAMERA_PAN;
        sx = holdX + (stage->isKeyDown(rt::key::RIGHT) ? pan : 0) - (stage->isKeyDown(rt::key::LEFT) ? pan : 0);
        sy = stage->isKeyDown(rt::key::DOWN) ? bottom + pan : stage->isKeyDown(rt::key::UP) ? top - pan : top;
    } else if (GameFlags::followMouse && stage) {
        sx = stage->mouseX();
        sy = stage->mouseY();
    } else {
        if (!level.hero) return;
        sx = level.x + level.hero->x;
        sy = level.y + level.hero->y;
    }

    const double minX = -(level.mapWidth - W), minY = -(level.mapHeight - H);
    if (sx > holdX) {
        const double d = std::trunc(sx - holdX);
        level.x -= d;
        moveControlsBy(level, d, 0);
        if (level.x < minX) {
            level.x = minX;
            placeControlsX(level, level.mapWidth - W);
        }
    } else if (sx < holdX) {
        const double d = std::trunc(holdX - sx);
        level.x += d;
        moveControlsBy(level, -d, 0);
        if (level.x > 0) {
            level.x = 0;
            placeControlsX(level, 0);
        }
    }
    if (sy > bottom) {
        const double d = std::trunc(sy - bottom);
        level.y -= d;
        moveControlsBy(level, 0, d);
        if (level.y < minY) {
            level.y = minY;
            placeControlsY(level, level.mapHeight - H);
        }
    } else if (sy < top) {
        const double d = std::trunc(top - sy);
        level.y += d;
        moveControlsBy(level, 0, -d);
        if (level.y > 0) {
            level.y = 0;
            placeControlsY(level, 0);
        }
    }
    if (level.background) level.background->moveBg(level.x, level.y, level.mapWidth, W, level.mapHeight, H);
}
