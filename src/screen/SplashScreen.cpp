/*
 * Runs the finish function when the splash ends, or at once when the build has none; in that case
 * it runs before make() returns.
 */
#include "screen/SplashScreen.h"

#include "ads/Ads.h"
#include "promo/HarbexSpash.h"

std::shared_ptr<SplashScreen> SplashScreen::make(std::function<void()> onComplete) {
    auto s = std::make_shared<SplashScreen>();
    s->onComplete_ = std::move(onComplete);
    std::weak_ptr<rt::DisplayObject> w = s;
    if (Ads::SPLASH_MY) {
        HarbexSpash::create(
            *s, 600, 350,
            [w, p = s.get()] {
                // The splash may outlast its holder.
                if (!w.expired()) p->finish();
            },
            "tezrin");
    } else {
        s->finish();
    }
    return s;
}

void SplashScreen::finish() {
    if (onComplete_) onComplete_();
}
