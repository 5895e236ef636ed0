/*
 * Turns a text script into timed input events and clock steps, and writes a live run in the same
 * format so that it can be played back. load() vets and reads the file and hands the text to
 * parse(), which fills the script's fields line by line and stops at the first bad one. Recorder
 * goes the other way: open() writes the heading, record() and recordStep() append lines, and
 * finish() closes the file and reports the first write error. Both directions use one key table,
 * so a recorded key name reads back as the same key.
 */
#include "app/InputScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sstream>

#include "data/LevelNames.h"

namespace app {

namespace {
struct NamedKey {
    const char* name;
    int code;
};
// Searched by keyCode() and keyName() before letters and digits are tried. The match is exact, so
// "left" is not a key.
constexpr NamedKey KEYS[] = {{"Left", rt::key::LEFT},    {"Right", rt::key::RIGHT}, {"Down", rt::key::DOWN},
                             {"Up", rt::key::UP},        {"Space", rt::key::SPACE}, {"Escape", rt::key::ESCAPE},
                             {"Return", rt::key::ENTER}, {"Back", rt::key::BACK}};

// Plain decimal only ("12", "-3.5", "1e-05"): no hex, no inf or nan, and finite within +-limit.
bool number(const std::string& s, double limit, double& out) {
    // The shape is checked by hand because strtod alone would also accept hex, inf, nan and
    // leading blanks. i moves over what fits and must end at the end of s.
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t whole = digits(), fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    // ".5" and "5." pass with digits on one side only; "-" and "." have none and fail.
    if (whole + fraction == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    if (i != s.size()) return false;
    out = std::strtod(s.c_str(), nullptr);
    // "1e999" has a valid shape but overflows to infinity, so the value is tested too. out is
    // already written by then: callers must not use it after false.
    return std::isfinite(out) && std::fabs(out) <= limit;
}

bool unsignedNumber(const std::string& s, std::uint64_t limit, std::uint64_t& out) {
    // 20 digits is the length of 2^64-1. The digits-only test also keeps out a sign, since
    // strtoull would take "-1" and wrap it round to the largest value.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull leaves errno alone on success, so an old ERANGE has to be cleared first.
    // 99999999999999999999 has 20 digits and passes the length test; only ERANGE shows that it
    // does not fit.
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v > limit) return false;
    out = v;
    return true;
}

bool wholeNumber(const std::string& s, long long limit, long long& out) {
    // limit must not be negative: the cast would make it huge. As v is at most limit, it fits a
    // long long again.
    std::uint64_t v = 0;
    if (!unsignedNumber(s, std::uint64_t(limit), v)) return false;
    out = static_cast<long long>(v);
    return true;
}

// A bad line is echoed short and printable: it may be anything, a binary file included.
std::string excerpt(const std::string& line) {
    constexpr size_t SHOWN = 60;
    std::string out;
    for (size_t i = 0; i < line.size() && i < SHOWN; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
    }
    if (line.size() > SHOWN) out += "...";
    return out;
}
}  // namespace

std::optional<int> InputScript::keyCode(const std::string& name) {
    for (auto& k : KEYS)
        if (name == k.name) return k.code;
    if (name.size() == 1) {
        // isalpha, isdigit and toupper are undefined for negative values, which a plain char above
        // 0x7f can be. "z" and "Z" give the same code, that of the capital.
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return std::toupper(c);
        if (std::isdigit(c)) return c;
    }
    return std::nullopt;
}

std::string InputScript::keyName(int code) {
    for (auto& k : KEYS)
        if (code == k.code) return k.name;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
    return {};
}

long long InputScript::lastFrame() const {
    // -1 means that the script names no frame at all. The last entry of each list is enough
    // because parse() leaves both in frame order. With "at 100 tap Z" and "at 100 end" the result
    // is 101, the frame of the tap's release.
    long long f = -1;
    if (!events.empty()) f = events.back().frame;
    if (!steps.empty()) f = std::max(f, steps.back().first);
    if (endFrame) f = std::max(f, *endFrame);
    return f;
}

bool InputScript::load(const std::string& path, std::string* error) {
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; it is then refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = path + ": cannot be read: " + std::strerror(errno);
        return false;
    }
    // fstat looks at the file already open, so the check holds for the very file that is read,
    // even if path is replaced meanwhile. st starts zeroed so that the message has a defined mode
    // to work from when fstat fails.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = path + ": " + notRegularFile(st.st_mode) + ", not a script";
        return false;
    }
    // Read in pieces and stop at the limit: the file may grow while it is read.
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal arrived before any data did; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = path + ": cannot be read: " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(chunk, size_t(n));
        // Tested after each piece, so text outgrows the limit by at most one chunk of 65536 bytes.
        // A file of exactly MAX_FILE_BYTES is still accepted.
        if (text.size() > MAX_FILE_BYTES) {
            ::close(fd);
            *error = path + ": larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
            return false;
        }
    }
    ::close(fd);
    return parse(text, path, error);
}

std::string notRegularFile(unsigned mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

// Returns the message to show, or nothing when the run may go on.
std::optional<std::string> refuseSpecialFile(const std::string& option, const std::string& path, bool forReading) {
    if (path.empty()) return std::nullopt;
    // stat follows links, so a link is judged by the file it points to.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;  // missing: reading says so, writing creates it
    if (S_ISREG(st.st_mode)) return std::nullopt;
    // Writing may go to a character device on purpose (/dev/null, /dev/full); reading never does.
    if (!forReading && S_ISCHR(st.st_mode)) return std::nullopt;
    return option + " " + path + ": " + notRegularFile(st.st_mode) + ", not a regular file";
}

// Adds to what the object already holds and keeps what was set before a fault. Use a fresh
// InputScript for each text and drop it after false, otherwise two event lists would mix.
bool InputScript::parse(const std::string& text, const std::string& fileName, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // One running frame for all 'at' lines, whatever their verb; steps stays in order because of
    // it without being sorted.
    long long lastAt = 0;
    // Reads lineNo and line by reference, so it reports the line being parsed, and returns false
    // so that callers can return its result directly.
    auto fail = [&](const std::string& why) {
        *error = fileName + ":" + std::to_string(lineNo) + ": " + why + ": " + excerpt(line);
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // Taken off before the length test, so a file with CRLF line ends gets the same MAX_LINE
        // as one without.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MAX_LINE) return fail("line longer than " + std::to_string(MAX_LINE) + " characters");
        // A '#' cuts even inside a word: "at 5 tap Z#jump" taps Z. Without one, find gives npos
        // and substr keeps the whole line. The length test above has counted the comment too.
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        // Blank and comment-only lines still count in lineNo.
        if (w.empty()) continue;
        if (w[0] == "seed") {
            std::uint64_t s;
            if (w.size() != 2 || !unsignedNumber(w[1], UINT64_MAX, s))
                return fail("seed needs one whole number from 0 to 18446744073709551615");
            // A repeated setting replaces the earlier one; no order among settings is enforced.
            seed = s;
            continue;
        }
        if (w[0] == "start") {
            if (w.size() != 2 || levelIndex(w[1]) < 0) return fail("start needs " + levelNamesText());
            start = w[1];
            continue;
        }
        if (w[0] == "format") {
            long long f;
            // The limit of 1000000 keeps the cast to int in range. The number is only stored here,
            // not compared with FORMAT.
            if (w.size() != 2 || !wholeNumber(w[1], 1000000, f)) return fail("format needs one whole number");
            format = int(f);
            continue;
        }
        if (w[0] == "version") {
            if (w.size() != 2) return fail("version needs one word");
            version = w[1];
            continue;
        }
        if (w[0] != "at") return fail("unknown command");
        long long frame;
        if (w.size() < 3 || !wholeNumber(w[1], MAX_FRAME, frame))
            return fail("'at' needs a frame number from 0 to " + std::to_string(MAX_FRAME));
        // Equal frames are fine, so several inputs can share one. After "at 5 tap Z" another line
        // for frame 5 is still allowed, because lastAt holds 5 and not the release at 6.
        if (frame < lastAt) return fail("frame goes backwards");
        lastAt = frame;
        const std::string& verb = w[2];
        using T = rt::Stage::InputType;
        // Also checks the word count: X is word i and Y must be the last word. "at 9 click 3 4"
        // has five words, so i is 3.
        auto point = [&](size_t i, double& x, double& y) {
            return w.size() == i + 2 && number(w[i], MAX_COORDINATE, x) && number(w[i + 1], MAX_COORDINATE, y);
        };
        if (verb == "press" || verb == "release" || verb == "tap") {
            if (w.size() != 4) return fail(verb + " needs one key");
            auto code = keyCode(w[3]);
            if (!code) return fail("unknown key '" + excerpt(w[3]) + "'");
            // "tap" takes this branch and the last one: at frame 7 it gives KeyDown in 7 and KeyUp
            // in 8, while "press" leaves the key down.
            if (verb != "release") events.push_back({frame, {T::KeyDown, *code, 0, 0}});
            if (verb == "release") events.push_back({frame, {T::KeyUp, *code, 0, 0}});
            if (verb == "tap") events.push_back({frame + 1, {T::KeyUp, *code, 0, 0}});
        } else if (verb == "click" || verb == "pointer") {
            double x, y;
            if (!point(3, x, y)) return fail(verb + " needs two numbers X Y" + COORDINATE_RANGE);
            if (verb == "pointer")
                events.push_back({frame, {T::PointerMove, 0, x, y}});
            else {
                // Down and up share the frame; the stable sort at the end keeps them in this
                // order.
                events.push_back({frame, {T::PointerDown, 0, x, y}});
                events.push_back({frame, {T::PointerUp, 0, x, y}});
            }
        } else if (verb == "mouse") {
            double x, y;
            if (w.size() < 4 || (w[3] != "down" && w[3] != "up") || !point(4, x, y))
                return fail(std::string("mouse needs down|up X Y") + COORDINATE_RANGE);
            events.push_back({frame, {w[3] == "down" ? T::PointerDown : T::PointerUp, 0, x, y}});
        } else if (verb == "touch") {
            // A double holds a 32-bit whole number exactly, and the limit keeps int(id) in range.
            // "-7" passes; "7.5" fails the floor test, while "7.0" and "1e3" fail for their
            // spelling.
            double id, x, y;
            // The id is whatever the recorder wrote: any 32-bit whole number.
            if (w.size() != 7 || !number(w[3], 2147483647.0, id) || id != std::floor(id) ||
                w[3].find_first_of(".eE") != std::string::npos)
                return fail("touch needs ID begin|move|end X Y");
            T t;
            if (w[4] == "begin")
                t = T::TouchBegin;
            else if (w[4] == "move")
                t = T::TouchMove;
            else if (w[4] == "end")
                t = T::TouchEnd;
            else
                return fail("touch phase must be begin, move or end");
            if (!point(5, x, y)) return fail(std::string("touch needs two numbers X Y") + COORDINATE_RANGE);
            events.push_back({frame, {t, int(id), x, y}});
        } else if (verb == "focus") {
            if (w.size() != 4 || (w[3] != "lost" && w[3] != "gained")) return fail("focus needs lost or gained");
            events.push_back({frame, {w[3] == "lost" ? T::FocusOut : T::FocusIn, 0, 0, 0}});
        } else if (verb == "step") {
            double ms;
            // number() allows both signs up to its limit, so a negative step needs its own test.
            if (w.size() != 4 || !number(w[3], MAX_STEP_MS, ms) || ms < 0)
                return fail("step needs milliseconds from 0 to " + std::to_string(int(MAX_STEP_MS)));
            steps.push_back({frame, ms});
        } else if (verb == "end") {
            if (w.size() != 3) return fail("end takes nothing more");
            // Reading goes on after this line; a later "end" replaces this one.
            endFrame = frame;
        } else {
            return fail("unknown command '" + excerpt(verb) + "'");
        }
    }
    // A tap's release lands one frame later; keep the list in frame order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool Recorder::open(const std::string& path, std::uint64_t seed, const std::string& start, const std::string& version,
                    std::string* error) {
    // Mode "w" empties an existing file at once.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        *error = path + ": cannot be written: " + std::strerror(errno);
        return false;
    }
    path_ = path;
    // The heading has to satisfy parse(): version must be one word without '#', or the replay
    // cannot be read back.
    std::fprintf(file_, "# Tezrin replay\nformat %d\nversion %s\nseed %llu\n", InputScript::FORMAT, version.c_str(),
                 static_cast<unsigned long long>(seed));
    if (!start.empty()) std::fprintf(file_, "start %s\n", start.c_str());
    // A failed write here does not make open() fail; it comes out in finish().
    check();
    return true;
}

void Recorder::check() {
    // The error flag of the stream stays set, so only the first error number is kept. Call this
    // right after writing, before another call changes errno; EIO fills in when errno is 0.
    if (file_ && writeErrno_ == 0 && std::ferror(file_)) writeErrno_ = errno ? errno : EIO;
}

void Recorder::record(long long frame, const rt::Stage::Input& in) {
    // Without an open file this does nothing, so callers need not ask isOpen() first.
    if (!file_) return;
    using T = rt::Stage::InputType;
    switch (in.type) {
        case T::KeyDown:
        case T::KeyUp: {
            std::string name = InputScript::keyName(in.code);
            if (name.empty()) return;  // keys the game does not use are not part of a run
            std::fprintf(file_, "at %lld %s %s\n", frame, in.type == T::KeyDown ? "press" : "release", name.c_str());
            break;
        }
        case T::PointerMove:
            // 17 significant digits bring a double back unchanged: 0.1 is written as
            // 0.10000000000000001 and reads as the same value.
            std::fprintf(file_, "at %lld pointer %.17g %.17g\n", frame, in.x, in.y);
            break;
        // Down and up are written apart, each with its own frame; "click" would put both in one.
        case T::PointerDown:
            std::fprintf(file_, "at %lld mouse down %.17g %.17g\n", frame, in.x, in.y);
            break;
        case T::PointerUp:
            std::fprintf(file_, "at %lld mouse up %.17g %.17g\n", frame, in.x, in.y);
            break;
        case T::TouchBegin:
        case T::TouchMove:
        case T::TouchEnd: {
            const char* ph = in.type == T::TouchBegin ? "begin" : in.type == T::TouchMove ? "move" : "end";
            std::fprintf(file_, "at %lld touch %d %s %.17g %.17g\n", frame, in.code, ph, in.x, in.y);
            break;
        }
        case T::FocusIn:
            std::fprintf(file_, "at %lld focus gained\n", frame);
            break;
        case T::FocusOut:
            std::fprintf(file_, "at %lld focus lost\n", frame);
            break;
    }
    check();
}

void Recorder::recordStep(long long frame, double ms) {
    if (!file_) return;
    std::fprintf(file_, "at %lld step %.17g\n", frame, ms);
    check();
}

bool Recorder::finish(long long lastFrame, std::string* error) {
    if (!file_) return true;
    // A negative number means no frame to mark, and parse() would refuse it.
    if (lastFrame >= 0) std::fprintf(file_, "at %lld end\n", lastFrame);
    check();
    // Output is buffered, so a full disk may show only when fclose writes out the rest. errno is
    // cleared so that an older value is not reported as the cause.
    errno = 0;
    if (std::fclose(file_) != 0 && writeErrno_ == 0) writeErrno_ = errno ? errno : EIO;
    file_ = nullptr;
    if (writeErrno_ == 0) return true;
    *error = path_ + ": the replay could not be written whole: " + std::strerror(writeErrno_);
    return false;
}

Recorder::~Recorder() {
    // Reached with an open file only when finish() was not called: the replay then has no "end"
    // line and write errors go unreported.
    if (file_) std::fclose(file_);
}

}  // namespace app
