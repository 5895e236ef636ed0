#pragma once
// Reads a JSON object member by member, so that damage costs only what it
// touches: one value nlohmann refuses (1e400, a key that is not UTF-8, a
// value nested too deep) costs that member, and a damaged tail (cut off, NUL
// padding, trailing text, a comment, a second object) costs only the members
// it cuts, never the complete ones before it.
//
// The scan checks the structure (quotes, brackets, commas, colons) without
// recursion, so no nesting depth can exhaust the stack; each value is then
// parsed on its own, and only when it nests at most MAX_DEPTH deep.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace svc {

class LenientJson {
public:
    // Deeper values are damage: nothing the game writes nests past 3, and
    // the JSON library parses and prints by recursion.
    static constexpr int MAX_DEPTH = 64;

    struct Member {
        std::optional<std::string> key;  // nothing when the key is not valid JSON text
        std::string_view rawKey;  // as written, quotes included
        std::string_view rawValue;  // as written; for a cut-off object, from its '{' to the end
        bool cutOff = false;  // an object the text ends inside: its own complete members can still be read
    };

    struct Object {
        // Every member followed by ',' or '}' (a value at the very end may be
        // cut short, so it does not count), and at most one cut-off object last.
        std::vector<Member> members;
        // What else the text holds that is not a whole, single object; empty when nothing.
        std::string damage;
    };

    // The object text holds (a UTF-8 byte-order mark and white space around it
    // allowed). Nothing when the text does not open an object at all.
    static std::optional<Object> object(std::string_view text);

    // The members of the one object text holds; nothing when text is not a
    // whole, undamaged object.
    static std::optional<std::vector<Member>> members(std::string_view text);

    // One value parsed on its own; nothing when it is not valid JSON or nests
    // deeper than MAX_DEPTH.
    static std::optional<nlohmann::json> value(std::string_view raw);

    // How deep brackets nest in raw (strings skipped); stops counting past limit.
    static int depth(std::string_view raw, int limit = MAX_DEPTH + 1);

    // A key fit for a console line: at most 40 printable ASCII characters,
    // anything else shown as '?'.
    static std::string printable(std::string_view raw);

    // text without a leading UTF-8 byte-order mark.
    static std::string_view withoutMark(std::string_view text);
};

}  // namespace svc
