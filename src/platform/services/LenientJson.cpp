#include "platform/services/LenientJson.h"

namespace svc {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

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
    // skipped), or a bare word such as a number, true, false or null.
    bool value(std::string_view& out) {
        const std::size_t start = pos_;
        const char c = peek();
        if (c == '"') {
            std::string_view s;
            if (!string(s)) return false;
        } else if (c == '{' || c == '[') {
            int depth = 0;
            do {
                const char d = peek();
                if (d == '"') {
                    std::string_view s;
                    if (!string(s)) return false;
                    continue;
                }
                if (d == '\0' && atEnd()) return false;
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

private:
    static bool isWordChar(char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
            c == '.';
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<LenientJson::Member>> LenientJson::members(std::string_view text) {
    Scanner in(text);
    std::vector<Member> out;
    in.skipSpace();
    if (!in.take('{')) return std::nullopt;
    in.skipSpace();
    if (!in.take('}')) {
        for (;;) {
            Member m;
            in.skipSpace();
            if (!in.string(m.rawKey)) return std::nullopt;
            in.skipSpace();
            if (!in.take(':')) return std::nullopt;
            in.skipSpace();
            if (!in.value(m.rawValue)) return std::nullopt;
            if (auto key = value(m.rawKey); key && key->is_string()) m.key = key->get<std::string>();
            out.push_back(m);
            in.skipSpace();
            if (in.take(',')) continue;
            if (in.take('}')) break;
            return std::nullopt;
        }
    }
    in.skipSpace();
    if (!in.atEnd()) return std::nullopt;
    return out;
}

std::optional<nlohmann::json> LenientJson::value(std::string_view raw) {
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
