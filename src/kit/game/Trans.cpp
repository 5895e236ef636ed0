/*
 * Lays a black shape over the container and fades it in, swaps the two screens behind it, then
 * fades it out again. Each step starts the next from a tween's onComplete, and the static members
 * carry the screens and the cover between steps. The container is held weakly, so if it is gone by
 * the time of the swap the chain stops there.
 */
#include "kit/game/Trans.h"

#include "runtime/Runtime.h"

void Trans::change(rt::DisplayObjectContainer& container, const rt::DisplayObjectPtr& leaving,
                   const rt::DisplayObjectPtr& coming) {
    container_ = container.weak_from_this();
    leaving_ = leaving;
    coming_ = coming;
    rt::Rect content = container.contentBounds();
    cover_ = std::make_shared<rt::Shape>();
    cover_->graphics.beginFill(0x000000);
    cover_->graphics.drawRect(0, 0, content.right(), content.bottom());
    cover_->alpha = 0;
    container.addChild(cover_);
    rt::TweenOptions o;
    o.ease = rt::Ease::Linear;
    o.onComplete = [] { changeScreen(); };
    rt::Runtime::get().tweens().to(cover_, 0.5, {{rt::Prop::Alpha, 1}}, o);
}

void Trans::changeScreen() {
    auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(container_.lock());
    if (!c || !cover_) return;
    if (leaving_ && leaving_->parent()) leaving_->parent()->removeChild(leaving_.get());
    leaving_.reset();  // the leaving screen (a finished level) is dropped as soon as it is out
    // Counted after the leaving screen is out: with a backdrop and the cover left the count is 2,
    // so index 1 puts the new screen between them.
    if (coming_) c->addChildAt(coming_, c->numChildren() - 1);  // just below the cover
    rt::TweenOptions o;
    o.onComplete = [] { finished(); };
    rt::Runtime::get().tweens().to(cover_, 0.5, {{rt::Prop::Alpha, 0}}, o);
}

void Trans::finished() {
    if (cover_ && cover_->parent()) cover_->parent()->removeChild(cover_.get());
    cover_.reset();
    coming_.reset();
    leaving_.reset();
}
