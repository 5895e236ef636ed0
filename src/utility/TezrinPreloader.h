#pragma once
// The game's loading screen: background, loading panel and a progress bar up to 580 wide at
// (10, 314), hidden while narrower than 12; optionally a pre-game advert.
#include "kit/Preloader.h"
#include "runtime/Bitmap.h"

class TezrinPreloader : public Preloader {
public:
    static constexpr double maxBarWidth = 580;
    static constexpr double minBarWidth = 12;
    TezrinPreloader();
    void updateProgressBar(double fraction);
    rt::Bitmap* bar() const { return bar_.get(); }
    bool preGameAdFailed = false;
    virtual void completed();

protected:
    void draw() override;
    void update(double fraction) override;
    void onAllArrived() override;

    std::shared_ptr<rt::Sprite> container_, adClip_;
    std::shared_ptr<rt::Bitmap> bar_;
    bool allArrived_ = false;
    bool completed_ = false;
};
