#pragma once
// No window and no audio device: frames are drawn by SDL's software renderer into a 600 x 350
// surface in memory, sounds only keep time (their real lengths), and the clock is virtual.
#include <cstdint>

#include "platform/sdl/PlatformBase.h"

namespace plat {

class HeadlessPlatform : public PlatformBase {
public:
    explicit HeadlessPlatform(PlatformOptions o) : PlatformBase(std::move(o)) {}
    ~HeadlessPlatform() override;

    bool init(std::string* error) override;
    bool pollInput() override;
    double frameStepMs() override;
    void present() override {}
    bool screenshot(const std::string& path, std::string* error) override;
    bool isHeadless() const override { return true; }

    // ARGB of the last frame at (x, y); 0 outside.
    std::uint32_t pixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
};

}  // namespace plat
