#include "game/HealthMeter.h"

#include "runtime/Runtime.h"

HealthMeter::HealthMeter(int maximum) : max_(maximum) {
    back_ = std::make_shared<rt::Shape>();
    back_->graphics.beginFill(BACK_COLOUR);
    back_->graphics.drawRect(-WIDTH / 2, 0, WIDTH, HEIGHT);
    back_->graphics.endFill();
    // Drawn from its own left end, so that a narrower bar still starts at the left.
    bar_ = std::make_shared<rt::Shape>();
    bar_->graphics.beginFill(BAR_COLOUR);
    bar_->graphics.drawRect(0, 0, BAR_WIDTH, BAR_HEIGHT);
    bar_->graphics.endFill();
    bar_->x = -WIDTH / 2 + 1;
    bar_->y = 1;
    addChild(back_);
    addChild(bar_);
    alpha = 0;
}

void HealthMeter::update(double health) {
    if (health < 0) return;
    target_ = max_ > 0 ? health / max_ * BAR_WIDTH : 0;
    auto& tw = rt::Runtime::get().tweens();
    auto self = std::static_pointer_cast<rt::Tweenable>(shared_from_this());
    tw.to(self, 0.5, {{rt::Prop::Alpha, SHOWN_ALPHA}});
    rt::TweenOptions fadeOut;
    fadeOut.delay = 1.5;
    tw.to(self, 0.5, {{rt::Prop::Alpha, 0}}, fadeOut);
    rt::TweenOptions slide;
    slide.delay = 0.5;
    tw.to(bar_, 1, {{rt::Prop::Width, target_}}, slide);
}
