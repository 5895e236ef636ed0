#pragma once
// The desktop (and phone) window: 600 x 350 units shown at their own size or N times larger,
// resizable, F11 for desktop fullscreen; sharp integer scaling with letterboxing on the desktop,
// each axis stretched to fill on the phone. Vsync; real elapsed time per frame.
#include "platform/sdl/PlatformBase.h"

namespace plat {

class SdlPlatform : public PlatformBase {
public:
    explicit SdlPlatform(PlatformOptions o) : PlatformBase(std::move(o)) {}
    ~SdlPlatform() override;

    bool init(std::string* error) override;
    bool pollInput() override;
    double frameStepMs() override;
    void present() override;
    bool screenshot(const std::string& path, std::string* error) override;
    bool isHeadless() const override { return false; }

private:
    void toggleFullscreen();
    void fitPhone();
    void translate(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    Uint64 lastCounter_ = 0;
    bool video_ = false;
};

}  // namespace plat
