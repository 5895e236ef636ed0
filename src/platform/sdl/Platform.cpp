/*
 * Checks the options, then builds the headless or the windowed platform; unusable options give
 * nullptr and, if error is set, a reason.
 */
#include "platform/Platform.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace plat {

std::unique_ptr<Platform> Platform::create(const PlatformOptions& o, std::string* error) {
    if (o.scale < 0 || o.scale > 16) {
        if (error) *error = "scale must be between 1 and 16 (or 0 to fit the desktop), not " + std::to_string(o.scale);
        return nullptr;
    }
    if (o.assetDir.empty()) {
        if (error) *error = "no asset folder given";
        return nullptr;
    }
    // Neither constructor is handed error, so only the checks above fill it.
    if (o.headless) return std::make_unique<HeadlessPlatform>(o);
    return std::make_unique<SdlPlatform>(o);
}

}  // namespace plat
