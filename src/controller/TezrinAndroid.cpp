#include "controller/TezrinAndroid.h"

#include "kit/analytics/GA.h"
#include "runtime/Runtime.h"
#include "android/IntroAndroid.h"

std::shared_ptr<TezrinAndroid> TezrinAndroid::create() {
    auto g = std::make_shared<TezrinAndroid>();
    g->construct();
    return g;
}

void TezrinAndroid::construct() {
    TezrinGame::construct();
    touchInput = true;
    // Every finger arrives as a touch point; on a desktop the mouse plays one finger.
    auto& stage = rt::Runtime::get().stage();
    stage.touchAsMouse = false;
    stage.mouseAsTouch = true;
    GA::disable();
}

void TezrinAndroid::added() {
    TezrinGame::added();
    // Stretching to the screen and low render quality are the platform's phone mode.
    auto& stage = rt::Runtime::get().stage();
    stage.on(rt::ev::DEACTIVATE, this, [this](rt::Event&) { deactivated(); });
    stage.on(rt::ev::ACTIVATE, this, [this](rt::Event&) { activated(); });
}

std::shared_ptr<Intro> TezrinAndroid::makeIntro() { return IntroAndroid::make(*this); }

void TezrinAndroid::deactivated() {
    auto& rt = rt::Runtime::get();
    if (rt.sound().globalVolume() == 0) {
        mute = true;
    } else {
        mute = false;
        rt.sound().setGlobalVolume(0);
    }
    rt.stage().frameRate = 0;
}

void TezrinAndroid::activated() {
    auto& rt = rt::Runtime::get();
    if (!mute) rt.sound().setGlobalVolume(1);
    rt.stage().frameRate = 30;
}
