/*
 * Advances the animation by the shared World::step when the caller reports it on screen; otherwise
 * the current picture simply stays.
 */
#pragma once
// Animated scenery: plays only while on screen.
#include "game/World.h"
#include "kit/game/GameSprite.h"

class Accessories : public GameSprite {
public:
    explicit Accessories(rt::BitmapDataPtr sheet = nullptr, double cellWidth = 0, double cellHeight = 0, int = 0)
        : GameSprite(std::move(sheet), cellWidth, cellHeight) {}
    virtual void update(bool onScreen) {
        if (onScreen) updateFrame(World::step);
    }
};
