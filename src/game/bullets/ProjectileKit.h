#pragma once
// What every projectile kind does the same way: a centred sheet with centred body edges, the speed
// given as a launch speed and angle, and an explosion sound panned by its place in the window.
#include <cmath>
#include <string>

#include "game/Mass.h"
#include "game/World.h"
#include "runtime/Runtime.h"
#include "utility/SoundManager.h"

namespace projectile {

// The sheet and the body box; the caller cuts the sheet (drawObject) afterwards.
inline void shape(Mass& b, const char* sheet, double cellW, double cellH, double bodyW, double bodyH) {
    b.tileSheet = rt::Runtime::get().assets().bitmap(sheet);
    b.gridWidth = cellW;
    b.gridHeight = cellH;
    b.align = GameSprite::ALIGN_CC;
    b.w = bodyW;
    b.h = bodyH;
    b.lSide = -bodyW / 2;
    b.rSide = bodyW / 2;
    b.tSide = -bodyH / 2;
    b.bSide = bodyH / 2;
}

// The level's own offset turns a world x into a window x.
inline double windowX(const Mass& b) {
    const auto* level = dynamic_cast<const rt::DisplayObject*>(b.main);
    return (level ? level->x : 0) + b.x;
}

inline void playPanned(const Mass& b, const std::string& sound, double volume = 1) {
    const SoundSetting s = SoundManager::getPan(windowX(b));
    rt::Runtime::get().sound().play(sound, 0, 1, s.volume * volume, s.pan);
}

inline double degrees(double rad) { return rad * 180 / Mass::PI; }
inline double radians(double deg) { return deg * Mass::PI / 180; }

}  // namespace projectile
