#pragma once
#include "game/backgrounds/Background.h"

// One wall layer over the whole castle, made once from the wall tile; no floor.
class CastleBackground : public Background {
public:
    static constexpr int WALL_WIDTH = 3000, WALL_HEIGHT = 2000;
    explicit CastleBackground(double mapWidth);
};
