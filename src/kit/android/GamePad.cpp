/*
 * Turns the joystick's direction hooks into picture swaps. The constructor cuts the tiles from the
 * sheet, and the inherited update() calls the put methods, which lead to show(). Since putCenter()
 * runs first and a diagonal last, the final call decides the tile.
 */
#include "kit/android/GamePad.h"

#include "kit/BitmapRegion.h"
#include "runtime/Runtime.h"

namespace {
struct Cell {
    int row, col;
};
// Where each tile sits on the sheet, in tile order.
constexpr Cell CELLS[GamePad::TILE_COUNT] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}};
}  // namespace

GamePad::GamePad() : JoyStick(PAD_PICTURE) {
    // Lower than the base's 0.3: on a pad 200 wide a direction starts 20 from the centre.
    setTrigger(0.1, 0.1, 0.1, 0.1);
    const rt::BitmapDataPtr sheet = rt::Runtime::get().assets().bitmap(TILES_PICTURE);
    // Tile 6 has row 2, col 1, so it is cut at x 100, y 200.
    for (int t = 0; t < TILE_COUNT; ++t)
        tiles_[t] =
            BitmapRegion::getBitmap(*sheet, CELLS[t].col * TILE_SIZE, CELLS[t].row * TILE_SIZE, TILE_SIZE, TILE_SIZE);
}

void GamePad::create() {
    JoyStick::create();
    // Hidden, not removed: the inherited putCenter() still positions it.
    btn->visible = false;
}

void GamePad::show(int t) {
    shown_ = t;
    // Same position and scale: only the pixels change.
    joy->setBitmapData(tiles_[t]);
    joy->smoothing = true;
}

void GamePad::putCenter() {
    JoyStick::putCenter();
    show(CENTER);
}

void GamePad::putTop() { show(UP); }
void GamePad::putTopRight() { show(UP_RIGHT); }
void GamePad::putRight() { show(RIGHT); }
void GamePad::putBottomRight() { show(DOWN_RIGHT); }
void GamePad::putBottom() { show(DOWN); }
void GamePad::putBottomLeft() { show(DOWN_LEFT); }
void GamePad::putLeft() { show(LEFT); }
void GamePad::putTopLeft() { show(UP_LEFT); }
