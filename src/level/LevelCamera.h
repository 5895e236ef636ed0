#pragma once
// The level's camera: scrolls the world (the level object's own position) by whole units so that
// the hero stays at the middle of the window horizontally and inside a band vertically, stops at
// the world's sides, and moves the panel and the touch controls back so that they stay still.
//
// Development switches: with `followMouse` the pointer takes the hero's place; with `debug`,
// holding Shift frees the camera from the hero and the arrow keys pan it.
#include <memory>
#include <vector>

namespace rt {
class DisplayObject;
}
class MainGame;

class LevelCamera {
public:
    // The hero is held at x 300 and between y 140 and 240 of the window.
    static constexpr double HERO_SCREEN_X = 300;
    static constexpr double HERO_TOP = 140;
    static constexpr double HERO_BOTTOM_GAP = 110;
    // Debug free camera: units per frame while Shift and an arrow are held.
    static constexpr double FREE_CAMERA_PAN = 12;

    // A touch button or the pad, as the camera keeps it still in the window.
    struct Control {
        std::shared_ptr<rt::DisplayObject> obj;
        double homeX = 0, homeY = 0;
        bool pad = false;
    };

    explicit LevelCamera(MainGame& level) : level_(level) {}
    LevelCamera(const LevelCamera&) = delete;
    LevelCamera& operator=(const LevelCamera&) = delete;

    // One frame's scroll.
    void follow();
    // The touch controls it keeps still along with the panel.
    void keepStill(std::vector<Control> controls) { controls_ = std::move(controls); }
    // The debug free camera holds the view this frame.
    bool free() const { return free_; }

private:
    // Moves the panel and the controls along with a scroll of (dx, dy).
    void moveControlsBy(double dx, double dy);
    // Puts the panel and the controls on a view whose left (or top) edge is at the given world x (y).
    void placeControlsX(double viewLeft);
    void placeControlsY(double viewTop);

    MainGame& level_;
    std::vector<Control> controls_;
    bool free_ = false;
};
