#pragma once
// Draws a laid-out text field into straight-alpha ARGB pixels, one SDL_ttf rendering per run
// (colour, bold face, underline), clipped to the field's box.
#include <cstdint>
#include <vector>

#include "runtime/TextField.h"

namespace plat {

class SdlTextEngine;

class TextRasterizer {
public:
    // Fills out (w x h) with the field's text; w, h = the box rounded up (0 when empty).
    static void rasterize(const rt::TextField& field, SdlTextEngine& engine, std::vector<std::uint32_t>& out, int& w,
                          int& h);
};

}  // namespace plat
