/*
 * Runs the platform without a display by rendering into a surface in memory, which screenshot()
 * and pixel() then read back. Time advances by a fixed step per frame.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "runtime/Clock.h"
#include "runtime/Runtime.h"

namespace plat {

HeadlessPlatform::~HeadlessPlatform() {
    // Teardown comes first, while the renderer given to setUp() still exists; the surface goes
    // last because the renderer draws into it.
    tearDown();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessPlatform::init(std::string* error) {
    // Neither the video nor the audio subsystem: this must run with no display at all.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        if (error) *error = std::string("cannot create the software renderer (") + SDL_GetError() + ")";
        return false;
    }
    return setUp(sdlRenderer_, nullptr, error);
}

bool HeadlessPlatform::pollInput() { return !rt::Runtime::get().quitRequested(); }

double HeadlessPlatform::frameStepMs() { return rt::Clock::VIRTUAL_STEP_MS; }

bool HeadlessPlatform::screenshot(const std::string& path, std::string* error) {
    return savePng(surface_, path, error);
}

std::uint32_t HeadlessPlatform::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch is in bytes and a pixel takes four: with 2400 bytes a row, (10, 2) is index 2 *
    // 600 + 10 = 1210.
    return static_cast<const std::uint32_t*>(surface_->pixels)[std::size_t(y) * (surface_->pitch / 4) + x];
}

}  // namespace plat
