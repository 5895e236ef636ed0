/*
 * Walks JSON text with one forward cursor and cuts it into raw key and value slices, without
 * judging whether a slice is valid JSON. object() drives readMembers() over one or more objects in
 * a row; a failed step leaves a note in the scanner, and the first note becomes the result's
 * damage. The slices are views into the caller's text, so that text must outlive the members. A
 * slice can then be parsed with value(), or, when it is a nested object, passed to object() again
 * to be salvaged the same way.
 */
#include "platform/services/LenientJson.h"

namespace svc {

namespace {

// The methods share pos_, which moves forward only and stays at or below text_.size();
// substr(pos_) would throw past that.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // White space, and comments too: they are not JSON, so they count as
    // damage, but the members around them are still read.
    void skipSpace() {
        for (;;) {
            while (pos_ < text_.size() &&
                   (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
                ++pos_;
            if (text_.substr(pos_, 2) == "//") {
                note("it holds a comment");
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (text_.substr(pos_, 2) == "/*") {
                note("it holds a comment");
                const auto end = text_.find("*/", pos_ + 2);
                pos_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t pos() const { return pos_; }
    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // The '\0' given at the end looks the same as a real NUL byte; atEnd() tells them apart.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool onlyNulsAndSpaceLeft() const {
        // The length 5 is spelled out because the set starts with a NUL, where a plain literal
        // would end at once and be empty.
        return text_.find_first_not_of(std::string_view("\0 \t\r\n", 5), pos_) == std::string_view::npos;
    }

    // A string from its opening quote; any bytes inside, backslash escapes one.
    bool string(std::string_view& out) {
        const std::size_t start = pos_;
        if (!take('"')) return false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\\') {
                if (pos_ >= text_.size()) return false;
                ++pos_;
            } else if (c == '"') {
                out = text_.substr(start, pos_ - start);
                return true;
            }
        }
        return false;
    }

    // Any value: a string, a bracketed run (brackets balanced, strings
    // skipped; counted, never recursed into), or a bare word such as a
    // number, true, false or null.
    bool value(std::string_view& out) {
        const std::size_t start = pos_;
        const char c = peek();
        if (c == '"') {
            std::string_view s;
            if (!string(s)) return false;
        } else if (c == '{' || c == '[') {
            // One counter serves both bracket kinds, so [1} passes as a slice here and is refused
            // later by LenientJson::value(). The first pass counts the opening bracket, which
            // makes depth 1 before the loop condition is tested.
            std::size_t depth = 0;
            do {
                if (atEnd()) return false;
                const char d = peek();
                if (d == '"') {
                    std::string_view s;
                    if (!string(s)) return false;
                    continue;
                }
                if (d == '{' || d == '[')
                    ++depth;
                else if (d == '}' || d == ']')
                    --depth;
                ++pos_;
            } while (depth > 0);
        } else {
            while (pos_ < text_.size() && isWordChar(text_[pos_])) ++pos_;
            if (pos_ == start) return false;
        }
        out = text_.substr(start, pos_ - start);
        return true;
    }

    std::string_view rest(std::size_t from) const { return text_.substr(from); }

    // The first damage found names the problem.
    void note(std::string_view what) {
        if (damage_.empty()) damage_ = what;
    }
    const std::string& damage() const { return damage_; }

private:
    static bool isWordChar(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
            c == '.';
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string damage_;
};

// The members after an opening '{', up to and including its '}'. False when
// the object does not close: the members read so far are kept.
bool readMembers(Scanner& in, std::vector<LenientJson::Member>& out) {
    in.skipSpace();
    if (in.take('}')) return true;
    for (;;) {
        LenientJson::Member m;
        in.skipSpace();
        // After a trailing comma, as in {"a":1,}, this finds '}' instead of a quote: a is kept,
        // and the structure counts as broken.
        if (!in.string(m.rawKey)) {
            in.note(in.atEnd() ? "the file ends inside the object" : "its structure is broken");
            return false;
        }
        if (auto key = LenientJson::value(m.rawKey); key && key->is_string()) m.key = key->get<std::string>();
        in.skipSpace();
        if (!in.take(':')) {
            in.note(in.atEnd() ? "the file ends inside the object" : "its structure is broken");
            return false;
        }
        in.skipSpace();
        const std::size_t start = in.pos();
        const bool opensObject = in.peek() == '{';
        if (!in.value(m.rawValue)) {
            // A cut-off object is worth keeping because its inner members can be read by another
            // call to object(); a cut-off string, array or word is dropped.
            if (opensObject && in.atEnd()) {
                m.rawValue = in.rest(start);
                m.cutOff = true;
                out.push_back(m);
            }
            in.note(in.atEnd() ? "the file ends inside the object" : "its structure is broken");
            return false;
        }
        in.skipSpace();
        // Only a value followed by ',' or '}' is known to be whole: "12" may be the start of "1234".
        if (in.take(',')) {
            out.push_back(m);
            continue;
        }
        if (in.take('}')) {
            out.push_back(m);
            return true;
        }
        in.note(in.atEnd() ? "the file ends inside the object" : "its structure is broken");
        return false;
    }
}

}  // namespace

std::string_view LenientJson::withoutMark(std::string_view text) {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    return text.substr(0, MARK.size()) == MARK ? text.substr(MARK.size()) : text;
}

std::optional<LenientJson::Object> LenientJson::object(std::string_view text) {
    Scanner in(withoutMark(text));
    in.skipSpace();
    if (!in.take('{')) return std::nullopt;
    Object out;
    bool closed = readMembers(in, out.members);
    while (closed) {
        in.skipSpace();
        if (in.atEnd()) break;
        if (in.onlyNulsAndSpaceLeft()) {
            in.note("NUL bytes follow the object");
            break;
        }
        if (!in.take('{')) {
            in.note("text follows the object");
            break;
        }
        // Two objects one after the other (two writes run together): the later one's values win.
        in.note("it holds more than one object");
        // Members are appended, so {"a":1}{"a":2} gives a twice, 1 then 2, and a reader that
        // assigns in order ends with 2.
        closed = readMembers(in, out.members);
    }
    out.damage = in.damage();
    return out;
}

std::optional<std::vector<LenientJson::Member>> LenientJson::members(std::string_view text) {
    auto obj = object(text);
    // Structure is the only thing checked: {"a":1e400} still passes, and its value is refused when
    // value() parses it.
    if (!obj || !obj->damage.empty()) return std::nullopt;
    return std::move(obj->members);
}

int LenientJson::depth(std::string_view raw, int limit) {
    int depth = 0, deepest = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            // Brackets inside strings must not count: {"a":"[["} has depth 1.
            for (++i; i < raw.size() && raw[i] != '"'; ++i)
                if (raw[i] == '\\') ++i;
        } else if (c == '{' || c == '[') {
            // Returning at limit bounds the work: with the default of 65, one level over MAX_DEPTH
            // is enough for value() to refuse.
            if (++depth > deepest && (deepest = depth) >= limit) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> LenientJson::value(std::string_view raw) {
    if (depth(raw) > MAX_DEPTH) return std::nullopt;
    nlohmann::json v = nlohmann::json::parse(raw.begin(), raw.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) return std::nullopt;
    return v;
}

std::string LenientJson::printable(std::string_view raw) {
    std::string out;
    for (char c : raw) {
        if (out.size() >= 40) {
            out += "...";
            break;
        }
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return out;
}

}  // namespace svc
