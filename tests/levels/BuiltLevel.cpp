/*
 * Reads a built level from disk: the placement tables are parsed on first use and shared from then
 * on, and a level's mask PNG becomes a bitmap of clear and opaque white pixels.
 */
#include "levels/BuiltLevel.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>

namespace builtlevel {

const nlohmann::json& tables() {
    static nlohmann::json t = [] {
        std::ifstream in(TEZRIN_SOURCE_DIR "/assets/levels/placement-tables.json");
        // With exceptions off, a missing or malformed file gives a discarded json value instead of
        // a throw, and that value stays for the whole run.
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return t;
}

std::shared_ptr<rt::BitmapData> loadMask(const std::string& level, std::string& error) {
    const std::string path = std::string(TEZRIN_ASSET_DIR) + "/levels/" + level + "_map.png";
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) {
        error = path + ": " + IMG_GetError();
        return nullptr;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    auto map = std::make_shared<rt::BitmapData>(rgba->w, rgba->h, true, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are pitch bytes apart, which can exceed 4 * w; alpha is the fourth byte of each pixel.
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (px[std::size_t(y) * rgba->pitch + 4 * x + 3]) map->setPixel32(x, y, 0xFFFFFFFF);
    return map;
}

}  // namespace builtlevel
