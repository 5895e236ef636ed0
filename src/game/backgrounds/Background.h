#pragma once
// The level's parallax backdrop: flat picture layers that scroll more slowly than the world, and
// optionally a perspective floor in front of them that scrolls with it.
//
// Each flat layer spans the window plus `shiftX` on each side at the world's ends and moves in
// proportion in between, so a layer's width alone sets its scrolling rate.
#include <memory>
#include <vector>

#include "runtime/Bitmap.h"
#include "runtime/Sprite.h"

class Floor3D;

class Background : public rt::Sprite {
public:
    static constexpr double SHIFT_X = 10;

    // Only the world's width is used (the width of the collision picture).
    explicit Background(double mapWidth);

    std::vector<std::shared_ptr<rt::Bitmap>> bgBmp;
    double shiftX = SHIFT_X;
    double shiftY = 0;

    // Attaches in front of what was added before; flat pictures also join the parallax layers.
    void addBg(const std::shared_ptr<rt::DisplayObject>& obj);
    // Adds a flat layer made from a named picture.
    void addLayer(const char* picture);
    // Called after every camera move with the world offset (0 or negative) and the sizes.
    virtual void moveBg(double offsetX, double offsetY, double mapWidth, double winWidth, double mapHeight,
                        double winHeight);

    const std::vector<Floor3D*>& floors() const { return floors_; }

protected:
    double mapWidth_;

private:
    std::vector<Floor3D*> floors_;
};
