#pragma once
// A slow green blob that flies level; when it ends it stops, loses its hit box and fades out
// before it reports.
#include <string>

#include "game/bullets/Bullet.h"

class GuleBullet : public Bullet {
public:
    static constexpr double CELL_W = 50, CELL_H = 18;
    static constexpr double BODY_W = 14, BODY_H = 10;
    static constexpr double MAX_SPEED = 220;
    static constexpr double ACCELERATION = 300;
    static constexpr int SPENT_FRAME = 4;
    static constexpr double FADE_TIME = 0.6;
    static constexpr const char* SHEET = "bullet_gule";

    GuleBullet();
    // Unmirrored for "right", mirrored otherwise.
    void setDir(const std::string& dir = "");
    void explode(bool silent = false) override;
    void touchHero() override { explode(); }
    void moveX() override;

private:
    void applyDir();
    bool fading_ = false;
};
