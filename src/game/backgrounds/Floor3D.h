#pragma once
// A long textured strip tipped back almost flat about its origin line and drawn in perspective:
// the part above the line recedes toward the horizon, the rest comes toward the viewer.
//
// The strip is one picture made once at construction; every camera move re-projects a grid of it
// (`floor` holds the mesh) for the window, with the centre of projection at the window's centre.
#include <memory>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Mesh.h"
#include "runtime/Sprite.h"

class Floor3D : public rt::Sprite {
public:
    static constexpr double STRIP_HEIGHT = 250;
    static constexpr double TIP = 1.4;  // radians taken off the rotation about x
    static constexpr double FIELD_OF_VIEW = 55;  // degrees across the window's width
    static constexpr double ROW_STEP = 5;  // grid rows, in strip units
    static constexpr double COLUMN_STEP = 40;  // grid columns, in strip units

    explicit Floor3D(double mapWidth);

    // The extra width of the strip beyond each end of the world.
    double adj = 30;
    // The inner container that holds the strip and is tipped.
    std::shared_ptr<rt::Sprite> floor;
    std::shared_ptr<rt::Mesh> mesh;

    // The strip as one picture, and its y inside `floor`.
    const rt::BitmapDataPtr& strip() const { return strip_; }
    double stripY() const { return stripY_; }
    // Rotation about the horizontal axis (radians) and the depth that makes the floor 3D.
    double rotationX = 0;
    double z = 0;

    // Tips the floor back.
    void distort();
    // Projects the strip for a window whose world offset puts this floor's parent origin at
    // (originX, originY) in the window.
    void project(double originX, double originY, double winWidth = 600, double winHeight = 350);

protected:
    // Fills [fromX, toX) of the strip (strip x 0 is world x -adj) with a tile repeated both ways.
    void tile(const rt::BitmapData& tile, double fromX, double toX);
    // Makes the strip's picture and puts it at stripY inside `floor`; then tips it.
    void makeStrip(double stripY);

    double mapWidth_;
    rt::BitmapDataPtr strip_;
    double stripY_ = 0;
    std::vector<double> cols_;
};
