#pragma once
// The desktop's web browser, through SDL_OpenURL (xdg-open on Linux, started without a shell).
// Only plain http and https addresses go out; anything else is refused with one console line, so an
// address from the environment can never name a file or a program.
#include <string>

#include "platform/services/Browser.h"

namespace plat {

class SdlBrowser : public svc::Browser {
public:
    void openUrl(const std::string& url) override;
    // An http(s) address of printable characters without spaces or quotes.
    static bool opens(const std::string& url);
};

}  // namespace plat
