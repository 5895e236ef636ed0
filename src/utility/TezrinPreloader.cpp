/*
 * Draws the loading look, follows the load with a bar and hands over to init() through
 * completed(). Without adverts the end of loading calls completed(); with them the advert's finish
 * does, or, if the advert failed, whichever comes last of the failure and the end of loading. The
 * flags allArrived_, preGameAdFailed and completed_ settle this between callbacks that may come in
 * different orders.
 */
#include "utility/TezrinPreloader.h"

#include "ads/Ads.h"
#include "platform/services/ScoreService.h"
#include "platform/services/Services.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"

TezrinPreloader::TezrinPreloader() { mainClassName = "TezrinGame"; }

void TezrinPreloader::draw() {
    auto& assets = rt::Runtime::get().assets();
    container_ = std::make_shared<rt::Sprite>();
    container_->addChild(std::make_shared<rt::Bitmap>(assets.bitmap("preloader_background")));
    container_->addChild(std::make_shared<rt::Bitmap>(assets.bitmap("preloader_loading_bg")));
    bar_ = std::make_shared<rt::Bitmap>(assets.bitmap("preloader_bar"));
    bar_->x = 10;
    bar_->y = 314;
    bar_->setWidth(10);
    container_->addChild(bar_);
    addChild(container_);
    if (Ads::SERVICE_ADS_ENABLED) {
        adClip_ = std::make_shared<rt::Sprite>();
        addChild(adClip_);
        svc::AdCallbacks cb;
        cb.onStarted = [] { svc::TraceConsole::trace("pre-game advert started"); };
        cb.onSkipped = [] { svc::TraceConsole::trace("pre-game advert skipped"); };
        cb.onLoaded = [](int w, int h) {
            svc::TraceConsole::trace("pre-game advert loaded " + std::to_string(w) + "x" + std::to_string(h));
        };
        std::weak_ptr<rt::DisplayObject> self = weak_from_this();
        cb.onFailed = [this, self] {
            if (self.expired()) return;
            preGameAdFailed = true;
            // If loading is still going on, onAllArrived() sees preGameAdFailed and completes
            // instead.
            if (allArrived_) completed();
        };
        cb.onFinished = [this, self] {
            if (self.expired()) return;
            // After a failure the end of loading decides, so a finish report that follows it is
            // ignored.
            if (!preGameAdFailed) completed();
        };
        svc::AdRequest req;
        req.gameId = Ads::SERVICE_GAME_ID();
        req.resolution = "600x350";
        svc::Services::scoreService().showPreGameAd(req, cb);
    }
}

void TezrinPreloader::updateProgressBar(double fraction) {
    if (fraction > 1) fraction = 1;
    // There is no bar before draw() or after completed().
    if (!bar_) return;
    bar_->setWidth(maxBarWidth * fraction);
    // A fraction of 0.02 gives 580 * 0.02 = 11.6, under 12, so the bar is hidden; 0.03 gives 17.4
    // and shows it.
    bar_->visible = bar_->width() >= minBarWidth;
}

void TezrinPreloader::update(double fraction) { updateProgressBar(fraction); }

void TezrinPreloader::onAllArrived() {
    allArrived_ = true;
    if (!Ads::SERVICE_ADS_ENABLED || preGameAdFailed) completed();
}

void TezrinPreloader::completed() {
    // Advert and loading can both lead here, and init() must not run twice.
    if (completed_) return;
    completed_ = true;
    if (container_ && container_->parent()) removeChild(container_.get());
    if (adClip_ && adClip_->parent()) removeChild(adClip_.get());
    // The loading look is never shown again: its pictures go, and their textures with them.
    container_.reset();
    bar_.reset();
    for (const char* picture : {"preloader_background", "preloader_loading_bg", "preloader_bar"})
        rt::Runtime::get().assets().drop(picture);
    init();
}
