/*
 * Checks an address by prefix, length and bytes, and hands it to SDL only if it passes.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include "platform/services/TraceConsole.h"

namespace plat {

bool SdlBrowser::opens(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.size() > 2048) return false;
    // Bytes outside ASCII fail too, so such characters must arrive percent-encoded.
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return url.find("://", 0) + 3 < url.size();
}

void SdlBrowser::openUrl(const std::string& url) {
    if (!opens(url)) {
        svc::TraceConsole::report("tezrin: not a web address, not opened");
        return;
    }
    svc::TraceConsole::trace("openUrl : " + url);
    if (SDL_OpenURL(url.c_str()) != 0)
        svc::TraceConsole::report(std::string("tezrin: the web browser could not be started (") + SDL_GetError() + ")");
}

}  // namespace plat
