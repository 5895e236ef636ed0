#pragma once
// The level's camera: scrolls the world (the level object's own position) by whole units so that
// the hero stays at the middle of the window horizontally and inside a band vertically, stops at
// the world's sides, and moves the panel and the touch controls back so that they stay still.
//
// Development switches: with `followMouse` the pointer takes the hero's place; with `debug`,
// holding Shift frees the camera from the hero and the arrow keys pan it.
class MainGame;

class LevelCamera {
public:
    static void moveStage(MainGame& level);
    // Moves the panel and the controls along with a scroll of (dx, dy).
    static void moveControlsBy(MainGame& level, double dx, double dy);
    // Puts the panel and the controls on a view whose left (or top) edge is at the given world x (y).
    static void placeControlsX(MainGame& level, double viewLeft);
    static void placeControlsY(MainGame& level, double viewTop);
};
