#pragma once
// Reads a built PNG as 32-bit RGBA, so tests read pixels the same way whatever the file's format.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

namespace testpic {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

inline Surface loadRgba(const std::string& path) {
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace testpic
