#pragma once
// The manual page tezrin.6, written from the very option list --help prints, so the two never
// disagree. The build runs `tezrin --man-page` to make it.
#include <string>

namespace CLI {
class App;
class Option;
}

namespace app {

std::string manPage(const CLI::App& cli, const std::string& version);

// --help: GNU style, filled to 79 columns, the players' groups first, help and version last.
std::string helpText(const CLI::App& cli);

// What an option's value is called in --help and the manual page ("N", "FILE"), empty for a flag.
std::string argumentName(const CLI::Option& opt);

// Text made safe for troff: backslashes, leading dots and quotes, hyphens of option names.
std::string troffEscape(const std::string& text);

}  // namespace app
