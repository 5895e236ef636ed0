/*
 * Plays a timed promotional splash whose layer opens a web page when clicked. create() stores the
 * state in static members and queues the steps through later(): building at 0.7 seconds, label and
 * sound at 2, sun at 3, fade-out at 6 and onDone at 6.5. When the splash is disabled, onDone runs
 * at once and nothing is added to the holder.
 */
#include "promo/HarbexSpash.h"

#include <cmath>

#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "runtime/Runtime.h"
#include "kit/Press.h"

namespace {
rt::Tweens& tweens() { return rt::Runtime::get().tweens(); }
}  // namespace

void HarbexSpash::later(double seconds, std::function<void()> fn) {
    // Each step belongs to the layer it was made for; a newer splash makes the old steps void.
    std::weak_ptr<rt::Sprite> w = layer_;
    // The weak pointer keeps a waiting step from holding its layer alive. The step runs only if
    // that layer still exists and is still the current one.
    tweens().delayedCall(seconds, [w, fn = std::move(fn)] {
        if (auto l = w.lock(); l && l == layer_) fn();
    });
}

void HarbexSpash::create(rt::DisplayObjectContainer& holder, double width, double height, std::function<void()> onDone,
                         const std::string& source) {
    onDone_ = std::move(onDone);
    holder_ = holder.weak_from_this();
    // Replaced even when the splash is disabled, which voids steps still waiting from an earlier
    // call.
    layer_ = std::make_shared<rt::Sprite>();
    if (!enable) {
        if (onDone_) onDone_();
        return;
    }
    // Kept in members because the delayed steps run after create() has returned.
    width_ = width;
    height_ = height;
    holder.addChild(layer_);
    layer_->mouseChildren = false;
    layer_->buttonMode = true;
    url_ = svc::Settings::promotionSiteUrl();
    if (!source.empty()) {
        while (!url_.empty() && url_.back() == '/') url_.pop_back();
        url_ += "/?src=" + source;
    }
    layer_->on(press::clickEvent(), layer_.get(), [](rt::Event&) { svc::Services::browser().openUrl(url_); });

    background_ = std::make_shared<rt::Shape>();
    background_->graphics.beginFill(BACKGROUND);
    background_->graphics.drawRect(0, 0, width, height);
    background_->alpha = 0;
    layer_->addChild(background_);
    tweens().to(background_, 1.2, {{rt::Prop::Alpha, 1}});

    later(0.7, [] {
        auto& assets = rt::Runtime::get().assets();
        building_ = std::make_shared<rt::Bitmap>(assets.bitmap("promo_splash_building"));
        // Rounding keeps the bitmap on whole pixels: a width of 600 and a 201-pixel building give
        // 199.5, so x is 200.
        building_->x = std::round((width_ - building_->width()) / 2);
        building_->y = std::round((height_ - building_->height()) / 2);
        building_->alpha = 0;
        layer_->addChild(building_);
        tweens().to(building_, 1, {{rt::Prop::Alpha, 1}});
    });
    later(2, [] {
        auto& assets = rt::Runtime::get().assets();
        label_ = std::make_shared<rt::Bitmap>(assets.bitmap("promo_splash_label"));
        double cy = (height_ - label_->height()) / 2;
        label_->x = std::round((width_ - label_->width()) / 2);
        // Starts 100 below the centred position and rises to 30 below it. With a height of 350 and
        // a 50-pixel label, y goes from 250 to 180.
        label_->y = cy + 100;
        label_->alpha = 0;
        layer_->addChild(label_);
        rt::TweenOptions o;
        o.ease = rt::Ease::OutSine;
        std::weak_ptr<rt::Bitmap> l = label_;
        o.onUpdate = [l] {
            if (auto b = l.lock()) b->y = std::round(b->y);
        };
        tweens().to(label_, 1, {{rt::Prop::Y, cy + 30}, {rt::Prop::Alpha, 1}}, o);
        rt::Runtime::get().sound().play(SOUND, 90, 1);
    });
    later(3, [] {
        sun_ = std::make_shared<rt::Shape>();
        sun_->graphics.lineStyle(1, 0x000000);
        sun_->graphics.beginFill(0xD3D3D3);
        sun_->graphics.drawCircle(0, 0, 12);
        // The sun is placed relative to the building, or to the layer's origin if there is none.
        double bx = building_ ? building_->x : 0, by = building_ ? building_->y : 0;
        sun_->x = bx + 90;
        sun_->y = by;
        sun_->alpha = 0;
        // Behind the building, so that it rises from behind the roof.
        layer_->addChildAt(sun_, building_ ? layer_->getChildIndex(building_.get()) : 1);
        rt::TweenOptions o;
        o.ease = rt::Ease::OutSine;
        std::weak_ptr<rt::Shape> s = sun_;
        o.onUpdate = [s] {
            if (auto c = s.lock()) c->y = std::round(c->y);
        };
        tweens().to(sun_, 1, {{rt::Prop::Y, by - 10}, {rt::Prop::Alpha, 1}}, o);
    });
    later(6, [] {
        rt::TweenOptions o;
        std::weak_ptr<rt::Sprite> w = layer_;
        // Works on the layer captured here, not on layer_, which a newer splash may have replaced
        // by the time the fade ends.
        o.onComplete = [w] {
            auto l = w.lock();
            if (!l) return;
            l->offAll(l.get());
            if (l->parent()) l->parent()->removeChild(l.get());
        };
        tweens().to(layer_, 1.5, {{rt::Prop::Alpha, 0}}, o);
    });
    // The fade runs from 6 to 7.5 seconds, so onDone comes while the layer is still visible and
    // attached. A newer create() voids this step, and the earlier onDone is then not called.
    later(6.5, [] {
        if (onDone_) onDone_();
    });
}
