#pragma once
// The start-up splash holder: plays the maker's promotion splash when the build asks for it, then
// calls its finish function.
#include <functional>
#include <memory>

#include "runtime/Sprite.h"

class SplashScreen : public rt::Sprite {
public:
    static std::shared_ptr<SplashScreen> make(std::function<void()> onComplete);

private:
    void finish();
    std::function<void()> onComplete_;
};
