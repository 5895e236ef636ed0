/*
 * Sizes the buffer to the field's box, clears it to transparent and draws the layout's runs in
 * order: SDL_ttf renders a run's glyphs to a surface, blit blends that in with px::over, and an
 * underline is written on top. A run whose font cannot be opened is skipped together with its
 * underline. Glyphs and underlines are both clipped pixel by pixel, so overhanging text is cut off
 * at the box.
 */
#include "platform/sdl/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/PixelOps.h"
#include "platform/sdl/SdlTextEngine.h"

namespace plat {

namespace {

// pitch counts bytes and may exceed the width times 4, so rows are found through it. out must
// already hold w * h pixels.
void blit(const SDL_Surface* s, int dx, int dy, std::vector<std::uint32_t>& out, int w, int h) {
    for (int y = 0; y < s->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= h) continue;
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                           std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= w) continue;
            auto& d = out[std::size_t(ty) * w + tx];
            d = px::over(d, row[x]);
        }
    }
}

}  // namespace

void TextRasterizer::rasterize(const rt::TextField& field, SdlTextEngine& engine, std::vector<std::uint32_t>& out,
                               int& w, int& h) {
    w = std::max(0, int(std::ceil(field.boxWidth())));
    h = std::max(0, int(std::ceil(field.boxHeight())));
    out.assign(std::size_t(w) * h, 0);
    if (w == 0 || h == 0) return;
    for (auto& run : field.layout().runs) {
        const rt::TextFormat& f = run.format;
        TTF_Font* font = engine.font(f.font, f.size, f.bold);
        if (!font) continue;
        const int x = int(std::lround(run.x)), y = int(std::lround(run.y));
        const SDL_Color col{Uint8(f.color >> 16), Uint8(f.color >> 8), Uint8(f.color), 255};
        // A run of spaces needs no rendering but can still carry an underline.
        bool visibleText = run.text.find_first_not_of(' ') != std::string::npos;
        if (visibleText) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), col);
            if (s) {
                SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_ARGB8888
                    ? s
                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                if (c) {
                    SDL_LockSurface(c);
                    blit(c, x, y, out, w, h);
                    SDL_UnlockSurface(c);
                    // Without a conversion c is s itself, and freeing it here would free it twice.
                    if (c != s) SDL_FreeSurface(c);
                }
                SDL_FreeSurface(s);
            }
        }
        if (f.underline && run.width > 0) {
            const int thick = std::max(1, int(std::lround(f.size / 14)));
            // Measured down from the baseline: size 28 gives a gap of 2 and a thickness of 2, and
            // small sizes keep at least 1 of each.
            const int uy = int(std::lround(run.y + run.ascent)) + std::max(1, int(std::lround(f.size / 12)));
            // Replaces the pixels instead of blending, fully opaque whatever the colour's top byte
            // holds.
            const std::uint32_t argb = 0xFF000000u | (f.color & 0xFFFFFF);
            for (int yy = uy; yy < uy + thick; ++yy) {
                if (yy < 0 || yy >= h) continue;
                for (int xx = x; xx < x + int(std::lround(run.width)); ++xx)
                    if (xx >= 0 && xx < w) out[std::size_t(yy) * w + xx] = argb;
            }
        }
    }
}

}  // namespace plat
