#pragma once
// The manual page tezrin.6, written from the very option list --help prints, so the two never
// disagree. The build runs `tezrin --man-page` to make it.
#include <string>

namespace CLI {
class App;
}

namespace app {

std::string manPage(const CLI::App& cli, const std::string& version);

// Text made safe for troff: backslashes, leading dots and quotes, hyphens of option names.
std::string troffEscape(const std::string& text);

}  // namespace app
