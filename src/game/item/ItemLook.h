#pragma once
// Shared set-up of the collectibles: a sheet, its cell and registration, and a body box given by
// its edges. The caller cuts the sheet afterwards.
#include "game/Mass.h"
#include "game/World.h"
#include "runtime/Runtime.h"

namespace itemlook {

inline void sheet(Mass& m, const char* name, double cellW, double cellH, const char* align = GameSprite::ALIGN_TC) {
    m.tileSheet = rt::Runtime::get().assets().bitmap(name);
    m.gridWidth = cellW;
    m.gridHeight = cellH;
    m.align = align;
}

inline void body(Mass& m, double w, double h, double l, double r, double t, double b) {
    m.w = w;
    m.h = h;
    m.lSide = l;
    m.rSide = r;
    m.tSide = t;
    m.bSide = b;
}

// The item's window x: the level is moved by the camera, its offset turns world into window units.
inline double windowX(const Mass& m) {
    const auto* level = dynamic_cast<const rt::DisplayObject*>(m.main);
    return (level ? level->x : 0) + m.x;
}

}  // namespace itemlook
