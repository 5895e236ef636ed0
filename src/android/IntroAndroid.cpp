#include "android/IntroAndroid.h"

#include "android/GameMapAndroid.h"
#include "runtime/Runtime.h"
#include "kit/ui/MButton.h"

std::shared_ptr<IntroAndroid> IntroAndroid::make(ScreenFlow& flow) {
    auto i = std::make_shared<IntroAndroid>(flow);
    i->build();
    return i;
}

std::shared_ptr<GameMap> IntroAndroid::makeMap() { return GameMapAndroid::make(*this); }

void IntroAndroid::build() {
    Intro::build();
    moreBtn->visible = false;
    creditBtn->visible = false;
    quitBtn->visible = false;  // a phone's app is left by the system, not from inside
    optionsBtn->visible = false;  // the phone's volume keys and the system's settings do this there
    focus().onBack = nullptr;
    auto play = MButton::make("Play", 0x005300, 40);
    auto help = MButton::make("Instructions", 0x005300, 40);
    addChildAt(play, getChildIndex(playBtn.get()));
    addChildAt(help, getChildIndex(helpBtn.get()));
    removeChild(playBtn.get());
    removeChild(helpBtn.get());
    playBtn = play;
    helpBtn = help;
    buttons = {playBtn, helpBtn};
    arrangeButtons();
    // The first look needs no entrance: the buttons show at once.
    auto& tw = rt::Runtime::get().tweens();
    for (auto& b : buttons) {
        tw.killTweensOf(b.get());
        b->alpha = 1;
    }
    refreshFocus();
}

void IntroAndroid::arrangeButtons() {
    homes_.clear();
    double top = 140;
    for (auto& b : buttons) {
        b->x = 300;
        b->y = top;
        homes_.push_back({b->x, b->y});
        top += 60;
    }
}
