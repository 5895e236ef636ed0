/*
 * A level-flying blob whose end takes time: explode freezes it, removes its hit box and starts a
 * fade, and the exploded event goes out when the fade completes.
 */
#include "game/bullets/GuleBullet.h"

#include "game/bullets/ProjectileKit.h"

GuleBullet::GuleBullet() : Bullet(nullptr) {
    name = "GuleBullet";
    projectile::shape(*this, SHEET, CELL_W, CELL_H, BODY_W, BODY_H);
    g = 0;
    maxSpeed = MAX_SPEED;
    acceleration = ACCELERATION;
    drawObject();
    playFrames({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true);
}

void GuleBullet::setDir(const std::string& dir) {
    Mass::setDir(dir);
    applyDir();
}

void GuleBullet::applyDir() { scaleX = getDir() == RIGHT ? 1 : -1; }

void GuleBullet::moveX() {
    applyDir();
    Mass::moveX();
}

void GuleBullet::explode(bool silent) {
    Bullet::explode(silent);
    // Further hits during the fade must not start a second tween or report the end twice.
    if (fading_) return;
    fading_ = true;
    singleFrame(SPENT_FRAME);
    vtx = 0;
    maxSpeed = 0;
    // Nothing touches it while it fades.
    removePart(inner.get());
    inner.reset();
    // Without an owning shared_ptr there is nothing to hand to the tween, so the end is reported
    // at once.
    auto me = weak_from_this().lock();
    if (!me) {
        sendExploded();
        return;
    }
    std::weak_ptr<rt::DisplayObject> self = me;
    rt::TweenOptions opts;
    // The callback holds the ball weakly: it does not keep it alive, and does nothing if it has
    // gone.
    opts.onComplete = [self] {
        if (auto ball = self.lock()) ball->dispatch(BULLET_EXPLODED, true);
    };
    rt::Runtime::get().tweens().to(me, FADE_TIME, {{rt::Prop::Alpha, 0}}, opts);
}
