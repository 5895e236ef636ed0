#pragma once
// A four-way pad: the joystick without a knob. Instead of leaning a knob it swaps its picture for
// one of nine tiles (neutral and the eight directions), cut from one sheet of 100 x 100 cells:
//   tile 0 (neutral)  row 0 col 0
//   tiles 1-4         row 1, cols 0-3: up, up-right, right, down-right
//   tiles 5-8         row 2, cols 0-3: down, down-left, left, up-left
// The tiles are the pad picture's size, so each one takes the pad's place and scale.
#include <array>

#include "kit/android/JoyStick.h"
#include "runtime/BitmapData.h"

class GamePad : public JoyStick {
public:
    static constexpr const char* PAD_PICTURE = "pad";
    static constexpr const char* TILES_PICTURE = "pad_tiles";
    static constexpr int TILE_SIZE = 100;
    enum Tile { CENTER, UP, UP_RIGHT, RIGHT, DOWN_RIGHT, DOWN, DOWN_LEFT, LEFT, UP_LEFT, TILE_COUNT };

    GamePad();

    // The tile on show (CENTER until the first push).
    int shownTile() const { return shown_; }
    const rt::BitmapDataPtr& tile(int t) const { return tiles_[t]; }

protected:
    void create() override;
    void putCenter() override;
    void putTop() override;
    void putTopRight() override;
    void putRight() override;
    void putBottomRight() override;
    void putBottom() override;
    void putBottomLeft() override;
    void putLeft() override;
    void putTopLeft() override;

private:
    void show(int t);
    std::array<rt::BitmapDataPtr, TILE_COUNT> tiles_{};
    int shown_ = CENTER;
};
