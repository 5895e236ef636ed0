/*
 * Sorts added objects into flat layers and perspective floors, then places both on each moveBg()
 * call. Anything else is attached but not moved here.
 */
#include "game/backgrounds/Background.h"

#include <cmath>

#include "game/backgrounds/Floor3D.h"
#include "runtime/Runtime.h"

Background::Background(double mapWidth) : mapWidth_(mapWidth) {}

void Background::addBg(const std::shared_ptr<rt::DisplayObject>& obj) {
    if (!obj) return;
    addChild(obj);
    if (obj->kind() == rt::DisplayObject::Kind::Bitmap)
        bgBmp.push_back(std::static_pointer_cast<rt::Bitmap>(obj));
    else if (auto* f = dynamic_cast<Floor3D*>(obj.get()))
        floors_.push_back(f);
}

void Background::addLayer(const char* picture) {
    auto layer = rt::Runtime::get().assets().bitmap(picture);
    layer->discardAfterUpload = true;  // only ever drawn: the texture is enough
    addBg(std::make_shared<rt::Bitmap>(layer));
}

void Background::moveBg(double offsetX, double offsetY, double mapWidth, double winWidth, double mapHeight,
                        double winHeight) {
    const double span = mapWidth - winWidth;
    for (auto& layer : bgBmp) {
        // With a layer 820 wide, shiftX 10, window 600 and map 1600, the ratio is 200 / 1000 =
        // 0.2. At offsetX -1000 x is 1000 - 210 = 790. A map as wide as the window gives 0,
        // avoiding division by zero.
        const double ratio = span != 0 ? (layer->width() - 2 * shiftX - winWidth) / span : 0;
        layer->x = std::trunc(-offsetX) + std::trunc(ratio * offsetX - shiftX);
    }
    for (Floor3D* f : floors_) f->project(offsetX + x, offsetY + y, winWidth, winHeight);
}
