#pragma once
// A timed link splash over the whole window: fades in over 1 s, out from 3 s, then leaves and calls
// its finish function. A click opens `link` in the system's browser.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Sprite.h"

class Splash : public rt::Sprite {
public:
    static std::shared_ptr<Splash> make(std::function<void()> onFinished);
    std::string link;
    double duration = 5;  // seconds

protected:
    void start(std::function<void()> onFinished);
    virtual void clicked();

private:
    std::function<void()> onFinished_;
};
