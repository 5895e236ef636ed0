#pragma once
// Reads a JSON object member by member, so that one value nlohmann refuses
// (a number like 1e400, a key that is not UTF-8) costs that member only, not
// the whole document.
//
// The scan checks the structure (quotes, brackets, commas, colons); each
// value is then parsed on its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace svc {

class LenientJson {
public:
    struct Member {
        std::optional<std::string> key;  // nothing when the key is not valid JSON text
        std::string_view rawKey;  // as written, quotes included
        std::string_view rawValue;  // as written
    };

    // The members of the one object that text holds (white space around it
    // allowed); nothing when text is not an object or its structure is broken
    // (truncated, unbalanced, trailing text).
    static std::optional<std::vector<Member>> members(std::string_view text);

    // One value parsed on its own; nothing when it is not valid JSON.
    static std::optional<nlohmann::json> value(std::string_view raw);

    // A key fit for a console line: at most 40 printable ASCII characters,
    // anything else shown as '?'.
    static std::string printable(std::string_view raw);
};

}  // namespace svc
