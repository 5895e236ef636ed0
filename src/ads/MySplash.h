#pragma once
// The affiliate splash: the link splash with its picture, opening the affiliate page.
#include "ads/Splash.h"

class MySplash : public Splash {
public:
    static std::shared_ptr<MySplash> make(std::function<void()> onFinished);

protected:
    void clicked() override;
};
