/*
 * Builds the parts of a blast in the constructor and sets them off once, when the sprite is
 * attached. explode() starts all the tweens at once, spaced by their delays, and the fade of the
 * last blast picture calls finished(), which ends the effect. The part counts and the circle's
 * range are used up during construction, while particleDist and debrisAngle are read in explode(),
 * so those two can still be set until the sprite is attached.
 */
#include "kit/game/explosions/Explosion.h"

#include <cmath>

#include "runtime/Runtime.h"

namespace explosions {

namespace {
double between(double lo, double hi) { return lo + rt::uniform() * (hi - lo); }
}  // namespace

Explosion::Explosion(bool withSound) : sound(withSound) {
    auto& assets = rt::Runtime::get().assets();
    area = std::make_shared<rt::Shape>();
    area->graphics.beginFill(0xFF0000);
    area->graphics.drawCircle(0, 0, range);
    area->graphics.endFill();
    area->visible = false;
    // At scale 0 the hit box has no extent until explode() grows it.
    area->scaleX = area->scaleY = 0;
    inner = area;

    auto blast = assets.bitmap(BLAST_PICTURE);
    for (int i = 0; i < numCircle; ++i) {
        auto pic = std::make_shared<rt::Bitmap>(blast);
        // Centred on the holder's origin, so the holder's scaling spreads the picture from near
        // its middle: a 40 wide picture sits at -20 plus the random shift.
        pic->x = -blast->width() / 2.0 + between(-devPos, devPos);
        pic->y = -blast->height() / 2.0 + between(-devPos, devPos);
        auto holder = std::make_shared<rt::Sprite>();
        holder->addChild(pic);
        holder->alpha = 0;
        holder->scaleX = holder->scaleY = BLAST_START_SCALE;
        holders_.push_back(holder);
        addPart(holder);
    }
    auto bit = assets.bitmap(DEBRIS_PICTURE);
    for (int i = 0; i < numParticle; ++i) {
        auto d = std::make_shared<rt::Bitmap>(bit);
        d->visible = false;
        debris_.push_back(d);
        addPart(d);
    }
}

void Explosion::spriteAdded(rt::Event& e) {
    GameSprite::spriteAdded(e);
    // Attaching the sprite a second time does not replay the blast.
    if (!exploded_) explode();
}

void Explosion::explode() {
    exploded_ = true;
    auto& tw = rt::Runtime::get().tweens();
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();

    // The damage circle: out to its full range and back.
    addPart(area);
    rt::TweenOptions out;
    out.ease = rt::Ease::Linear;
    tw.to(area, AREA_TIME, {{rt::Prop::ScaleX, 1}, {rt::Prop::ScaleY, 1}}, out);
    rt::TweenOptions back = out;
    back.delay = AREA_TIME;
    tw.to(area, AREA_TIME, {{rt::Prop::ScaleX, 0}, {rt::Prop::ScaleY, 0}}, back);

    for (int i = 0; i < int(holders_.size()); ++i) {
        auto& h = holders_[std::size_t(i)];
        h->scaleX = h->scaleY = 1;
        h->alpha = 0;
        const double s = between(1, 2);
        rt::TweenOptions grow;
        grow.delay = BLAST_STAGGER * i;
        tw.to(h, BLAST_TIME, {{rt::Prop::ScaleX, s}, {rt::Prop::ScaleY, s}, {rt::Prop::Alpha, 1}}, grow);
        rt::TweenOptions fade;
        // The fade starts as the growth ends. With four pictures the last one grows from 0.24 s to
        // 1.04 s and fades until 1.84 s, after the circle (1.6 s) and the debris (1.5 s) are done.
        fade.delay = BLAST_TIME + BLAST_STAGGER * i;
        fade.ease = rt::Ease::Linear;
        if (i == int(holders_.size()) - 1)
            fade.onComplete = [self] {
                if (auto me = std::dynamic_pointer_cast<Explosion>(self.lock())) me->finished();
            };
        tw.to(h, BLAST_TIME, {{rt::Prop::Alpha, 0}}, fade);
    }

    for (auto& d : debris_) {
        // Angle 0 points straight up, since x uses the sine and y the negated cosine; a
        // debrisAngle of pi fans from full left to full right.
        const double a = between(-debrisAngle / 2, debrisAngle / 2);
        const double dist = between(0, particleDist);
        d->visible = true;
        d->x = d->y = 0;
        d->alpha = 1;
        d->rotation = a * 180 / 3.141592653589793;
        tw.to(d, DEBRIS_TIME,
              {{rt::Prop::X, dist * std::sin(a)}, {rt::Prop::Y, -dist * std::cos(a)}, {rt::Prop::Alpha, 0}});
    }

    if (sound) rt::Runtime::get().sound().play(SND_EXPLOSION);
    // Without blast pictures there is no last fade to call finished().
    if (holders_.empty()) finished();
}

void Explosion::finished() {
    // Listeners hear the event while the sprite is still attached. The parent is looked up
    // afterwards because a listener may already have removed the sprite.
    dispatch(EXPLOSION_FINISHED, false);
    if (parent()) parent()->removeChild(this);
}

}  // namespace explosions
