#include "game/backgrounds/CastleBackground.h"

#include <algorithm>

#include "runtime/Bitmap.h"
#include "runtime/Sprite.h"
#include "runtime/Runtime.h"

CastleBackground::CastleBackground(double mapWidth) : Background(mapWidth) {
    // The wall is the tile repeated over the whole castle. The tiles share one picture, so the
    // 3000 x 2000 wall never has to exist in memory (twice, with its texture). It scrolls with the
    // world, as a layer as wide as the world does.
    auto tile = rt::Runtime::get().assets().bitmap("bg_castle_wall");
    auto wall = std::make_shared<rt::Sprite>();
    wall->name = "castle wall";
    const int tw = std::max(1, tile->width()), th = std::max(1, tile->height());
    for (int ty = 0; ty < WALL_HEIGHT; ty += th)
        for (int tx = 0; tx < WALL_WIDTH; tx += tw) {
            auto b = std::make_shared<rt::Bitmap>(tile);
            b->x = tx;
            b->y = ty;
            wall->addChild(b);
        }
    addBg(wall);
}
