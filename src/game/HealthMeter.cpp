#include "game/HealthMeter.h"

#include "runtime/Runtime.h"

HealthMeter::HealthMeter(int maximum) : max_(maximum) {
    back_ = std::make_shared<rt::Shape>();
    // A dark edge keeps the white bar apart from a pale sky or sand.
    back_->graphics.lineStyle(1, EDGE_COLOUR, 1);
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
    alpha = SHOWN_ALPHA;
}

void HealthMeter::update(double health) {
    if (health < 0) return;
    target_ = max_ > 0 ? health / max_ * BAR_WIDTH : 0;
    auto& tw = rt::Runtime::get().tweens();
    auto self = std::static_pointer_cast<rt::Tweenable>(shared_from_this());
    tw.to(self, 0.5, {{rt::Prop::Alpha, LIT_ALPHA}});
    rt::TweenOptions settle;
    settle.delay = 1.5;
    tw.to(self, 0.5, {{rt::Prop::Alpha, SHOWN_ALPHA}}, settle);
    rt::TweenOptions slide;
    slide.delay = 0.5;
    tw.to(bar_, 1, {{rt::Prop::Width, target_}}, slide);
}
