/*
 * Builds a small glowing line of text, invisible at first, and animates it on request. The rise
 * runs as one tween beside two alpha tweens in sequence, and the end of the second detaches the
 * sprite from its parent.
 */
#include "game/item/PointBrush.h"

#include "runtime/Runtime.h"

PointBrush::PointBrush(const std::string& text, double px, double py) {
    x = px;
    y = py;
    alpha = 0;
    mouseEnabled = false;
    field_ = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_CMONNEAR";
    f.size = 8;
    f.color = COLOUR;
    f.align = rt::TextAlign::Center;
    field_->setDefaultTextFormat(f);
    field_->setAutoSize(rt::AutoSize::Center);
    field_->selectable = false;
    field_->setText(text);
    // Measured after the text is set, so that the line is centred on the given x.
    field_->x = -field_->width() / 2;
    rt::BitmapFilter glowF;
    glowF.type = rt::BitmapFilter::Type::Glow;
    glowF.color = 0xFFFFFF;
    glowF.alpha = 0.8;
    glowF.blurX = glowF.blurY = 5;
    glowF.strength = 2;
    glowF.quality = 1;
    field_->filters.push_back(glowF);
    addChild(field_);
}

// The object must already be owned by a shared_ptr, since shared_from_this() needs one, and must
// stand at its final y, from which the rise is reckoned.
void PointBrush::start() {
    if (started_) return;
    started_ = true;
    auto& tw = rt::Runtime::get().tweens();
    auto me = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    std::weak_ptr<rt::DisplayObject> self = me;
    rt::TweenOptions lin;
    lin.ease = rt::Ease::Linear;
    // One linear second for the whole rise: from y 100 the text is at 79 when the fade begins and
    // at 70 when it ends.
    tw.to(me, SHOW_TIME + FADE_TIME, {{rt::Prop::Y, y - RISE}}, lin);
    rt::TweenOptions show = lin;
    show.onComplete = [self] {
        auto p = self.lock();
        if (!p) return;
        rt::TweenOptions fade;
        fade.ease = rt::Ease::Linear;
        // The fade starts only when the showing is complete, because both drive the same alpha.
        fade.onComplete = [self] {
            auto q = self.lock();
            if (q && q->parent()) q->parent()->removeChild(q.get());
        };
        rt::Runtime::get().tweens().to(p, FADE_TIME, {{rt::Prop::Alpha, 0}}, fade);
    };
    tw.to(me, SHOW_TIME, {{rt::Prop::Alpha, 1}}, show);
}
