/*
 * Puts a picture and a link on the timed splash, and reports each click after the base class has
 * handled it.
 */
#include "ads/MySplash.h"

#include "ads/Ads.h"
#include "kit/analytics/GA.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

std::shared_ptr<MySplash> MySplash::make(std::function<void()> onFinished) {
    auto s = std::make_shared<MySplash>();
    s->start(std::move(onFinished));
    s->addChild(std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap("promo_splash_affiliate")));
    // The picture takes no mouse events, so clicks land on the splash itself.
    s->mouseChildren = false;
    s->link = Ads::affiliateLink();
    return s;
}

void MySplash::clicked() {
    Splash::clicked();
    GA::trackEvent("link", "open", "brindlo_splash", 1);
}
