#pragma once
// The phone's main menu: only "Play" and "Instructions", in bigger type and 60 apart, over the
// phone's level map. On this menu the Back key keeps the system's own meaning.
#include "screen/Intro.h"

class IntroAndroid : public Intro {
public:
    using Intro::Intro;
    static std::shared_ptr<IntroAndroid> make(ScreenFlow& flow);
    void arrangeButtons() override;

protected:
    void build() override;
    std::shared_ptr<GameMap> makeMap() override;
};
