/*
 * Turns the requested renderer word into an SDL driver name, with a separate probe of the machine
 * settling the automatic case.
 */
#include "platform/sdl/RendererChoice.h"

#include <cstdlib>
#include <filesystem>

namespace plat {

std::string RendererChoice::driver(const std::string& asked, bool graphicsDriver) {
    if (asked == "gl") return "opengl";
    if (asked == "gles") return "opengles2";
    if (asked == "software") return "software";
    // Any other word, not just auto, ends up here.
    return graphicsDriver ? "" : "software";
}

bool RendererChoice::hasGraphicsDriver() {
#if defined(__ANDROID__) || !defined(__linux__)
    return true;
#else
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0")
        return false;
    // With ec, a folder that cannot be opened gives an empty loop, not an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#endif
}

}  // namespace plat
