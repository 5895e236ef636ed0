#pragma once
// Bodies and terrain built in code for the physics and collision tests.
#include <initializer_list>
#include <memory>

#include "game/Mass.h"
#include "runtime/BitmapData.h"

// A body whose tuning the tests set directly, with a chosen kind.
class FixtureBody : public Mass {
public:
    explicit FixtureBody(BodyKind k = BodyKind::Other, World* level = nullptr) : Mass(level), kind(k) {}
    BodyKind bodyKind() const override { return kind; }
    using Mass::acceleration;
    using Mass::bounceRatio;
    using Mass::drawObject;
    using Mass::friction;
    using Mass::g;
    using Mass::jumpSpeed;
    using Mass::maxBounceSpeed;
    using Mass::maxFallSpeed;
    using Mass::maxSpeed;
    using Mass::onAir;
    using Mass::prevX;
    using Mass::vt;
    using Mass::vtx;

    // Standing shape: origin between the feet.
    void standing(double width, double height) {
        w = width;
        h = height;
        lSide = -width / 2;
        rSide = width / 2;
        tSide = -height;
        bSide = 0;
    }
    // A blank sheet of the given cells, so that the body has a drawn height.
    void picture(int cellW, int cellH, int cells = 1) {
        tileSheet = std::make_shared<rt::BitmapData>(cellW * cells, cellH, true, 0);
        gridWidth = cellW;
        gridHeight = cellH;
        drawObject();
    }

    BodyKind kind;
    int flips = 0;
    void flip(bool reset = true) override {
        ++flips;
        Mass::flip(reset);
    }
};

// A transparent picture with opaque rectangles where the terrain is solid.
inline rt::BitmapData terrain(int width, int height, std::initializer_list<rt::Rect> solids) {
    rt::BitmapData map(width, height, true, 0);
    for (const rt::Rect& r : solids) map.fillRect(r, 0xFF806040);
    return map;
}
