/*
 * Turns the text of a score into a Score, or throws ScoreError at the first thing it cannot
 * accept. The text is first cut into numbered lines without comments; a single cursor then walks
 * them, one command per line, with a pattern consuming its own body up to 'end'. Names and the bar
 * length are resolved as they are met, so the grid and the drums have to come before the patterns
 * that use them, and patterns and melodic voices before the tracks that play them.
 */
#include "synth/ScoreParser.h"

#include "synth/Constants.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace synth {

namespace {

// `number` is the line's place in the source text, counted from 1 and kept because blank and
// comment lines are dropped.
struct Line {
    int number;
    std::string text;
};

class Reader {
public:
    Reader(const std::string& text, std::string source) : source_(std::move(source)) {
        std::istringstream in(text);
        std::string raw;
        int n = 0;
        while (std::getline(in, raw)) {
            ++n;
            // '#' starts a comment only at the start of a word, so "F#4" stays a note.
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                    raw.erase(i);
                    break;
                }
            }
            while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.back()))) raw.pop_back();
            std::size_t first = raw.find_first_not_of(" \t");
            // Every line kept has at least one word, so w[0] in run() and lw[0] in pattern()
            // exist.
            if (first == std::string::npos) continue;
            lines_.push_back({n, raw.substr(first)});
        }
    }

    Score run() {
        Score s;
        while (pos_ < lines_.size()) {
            // The cursor moves on before the command is handled, so pattern() starts reading at
            // the line after its head.
            const Line& line = lines_[pos_++];
            std::vector<std::string> w = words(line.text);
            const std::string& cmd = w[0];
            if (cmd == "title")
                s.title = rest(line.text);
            else if (cmd == "key")
                s.key = rest(line.text);
            else if (cmd == "tempo")
                s.tempo = positive(line, w, 1);
            else if (cmd == "beats")
                s.beats = integer(line, w, 1, 1, 16);
            else if (cmd == "steps")
                s.steps = integer(line, w, 1, 1, 12);
            else if (cmd == "swing")
                s.swing = number(line, w, 1);
            else if (cmd == "head")
                s.headMs = number(line, w, 1);
            else if (cmd == "peak")
                s.peak = positive(line, w, 1);
            else if (cmd == "volume") {
                s.volume = positive(line, w, 1);
                if (s.volume > 1.0f) fail(line, "a game volume is at most 1");
            } else if (cmd == "drive")
                s.drive = number(line, w, 1);
            else if (cmd == "compress") {
                s.compressDb = number(line, w, 1);
                s.compressRatio = positive(line, w, 2);
            } else if (cmd == "voice" || cmd == "drum")
                s.voices.push_back(voice(line, w, cmd == "drum", s));
            else if (cmd == "pattern" || cmd == "beat")
                s.patterns.push_back(pattern(line, w, cmd == "beat", s));
            else if (cmd == "track")
                s.tracks.push_back(track(line, s));
            else
                fail(line, "unknown command '" + cmd + "'");
        }
        if (s.tracks.empty() || s.bars() == 0) throw ScoreError(source_ + ": the score has no tracks with bars");
        return s;
    }

private:
    [[noreturn]] void fail(const Line& line, const std::string& what) const {
        throw ScoreError(source_ + ":" + std::to_string(line.number) + ": " + what + " in '" + line.text + "'");
    }

    static std::vector<std::string> words(const std::string& text) {
        std::vector<std::string> w;
        std::istringstream in(text);
        std::string x;
        while (in >> x) w.push_back(x);
        return w;
    }

    // Keeps the spacing inside a title, which words() would lose; a command with nothing after it
    // gives an empty string.
    static std::string rest(const std::string& text) {
        auto space = text.find_first_of(" \t");
        if (space == std::string::npos) return "";
        auto start = text.find_first_not_of(" \t", space);
        return start == std::string::npos ? "" : text.substr(start);
    }

    // strtof stops at the first character it cannot use, so `end` must have reached the
    // terminator: "12x" is refused, and so are an empty text, "inf" and "nan".
    float toNumber(const Line& line, const std::string& text) const {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(v)) fail(line, "'" + text + "' is not a number");
        return v;
    }

    float number(const Line& line, const std::vector<std::string>& w, std::size_t i) const {
        if (w.size() <= i) fail(line, "missing number");
        return toNumber(line, w[i]);
    }

    float positive(const Line& line, const std::vector<std::string>& w, std::size_t i) const {
        float v = number(line, w, i);
        if (!(v > 0.0f)) fail(line, "'" + w[i] + "' must be above 0");
        return v;
    }

    // Judges the value and not its spelling: 4.0 passes as 4 while 4.5 fails. Both limits are
    // included.
    int integer(const Line& line, const std::vector<std::string>& w, std::size_t i, int lo, int hi) const {
        float v = number(line, w, i);
        if (v != static_cast<float>(static_cast<int>(v)) || v < static_cast<float>(lo) || v > static_cast<float>(hi))
            fail(line,
                 "'" + w[i] + "' must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return static_cast<int>(v);
    }

    // Starts from the Voice defaults and lets the key=value words overwrite them in any order.
    // Pan, gate, transpose and echo work for both sorts of voice; a drum then takes only its own
    // few keys, while other voices hand the rest to setToneParam().
    Voice voice(const Line& line, const std::vector<std::string>& w, bool drum, const Score& s) const {
        if (w.size() < 2) fail(line, "a voice needs a name");
        Voice v;
        v.name = w[1];
        v.drum = drum;
        if (s.voice(v.name)) fail(line, "voice '" + v.name + "' is defined twice");
        for (std::size_t i = 2; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0) fail(line, "'" + w[i] + "' is not key=value");
            std::string key = w[i].substr(0, eq);
            std::string value = w[i].substr(eq + 1);
            if (key == "pan")
                v.pan = toNumber(line, value);
            else if (key == "gate")
                v.gate = toNumber(line, value);
            else if (key == "transpose")
                v.transpose = static_cast<int>(toNumber(line, value));
            else if (key == "echo") {
                // steps,feedback,mix
                std::vector<float> parts;
                std::istringstream in(value);
                std::string part;
                while (std::getline(in, part, ',')) parts.push_back(toNumber(line, part));
                // "echo=3,0.4,0.2" sets a delay of 3 steps, feedback 0.4 and mix 0.2; leaving one
                // out is an error.
                if (parts.size() != 3) fail(line, "echo needs steps,feedback,mix");
                v.echoSteps = parts[0];
                v.echoFeedback = parts[1];
                v.echoMix = parts[2];
            } else if (drum && key == "kind")
                v.drumParams.kind = value;
            else if (drum && key == "pitch")
                v.drumParams.pitch = toNumber(line, value);
            else if (drum && key == "decay")
                v.drumParams.decay = toNumber(line, value);
            else if (drum && key == "tone")
                v.drumParams.tone = toNumber(line, value);
            else if (drum && key == "gain")
                v.tone.gain = toNumber(line, value);
            else if (drum)
                fail(line, "unknown drum setting '" + key + "'");
            else {
                std::string error;
                if (!setToneParam(v.tone, key, value, error)) fail(line, error);
            }
        }
        static const char* kinds[] = {"kick", "snare", "hat",     "openhat", "clap", "tom",
                                      "doum", "tek",   "cowbell", "shaker",  "rim",  "crash"};
        // Checked after the loop because kind= may stand anywhere or be left out, in which case
        // the default "kick" passes.
        if (drum) {
            bool ok = false;
            for (const char* k : kinds) ok = ok || v.drumParams.kind == k;
            if (!ok) fail(line, "unknown drum kind '" + v.drumParams.kind + "'");
        }
        return v;
    }

    // Splits a note line into tokens, keeping "[C4 E4 G4]:8" whole.
    std::vector<std::string> noteTokens(const Line& line) const {
        std::vector<std::string> out;
        const std::string& t = line.text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (std::isspace(static_cast<unsigned char>(t[i]))) {
                ++i;
                continue;
            }
            std::size_t j = i;
            // The search for the token's end starts at the ']', so spaces inside a chord do not
            // cut it and a suffix such as ":8" or "!" stays attached.
            if (t[i] == '[') {
                j = t.find(']', i);
                if (j == std::string::npos) fail(line, "'[' without ']'");
            }
            while (j < t.size() && !std::isspace(static_cast<unsigned char>(t[j]))) ++j;
            out.push_back(t.substr(i, j - i));
            i = j;
        }
        return out;
    }

    int noteNumber(const Line& line, const std::string& name) const {
        int midi = 0;
        if (!parseNoteName(name.c_str(), midi)) fail(line, "'" + name + "' is not a note");
        return midi;
    }

    // Reads the body from the shared cursor, as drum lanes or as running notes according to
    // `beat`. Both must come out at whole bars, which lets track() place patterns by bar number
    // alone.
    Pattern pattern(const Line& head, const std::vector<std::string>& w, bool beat, const Score& s) {
        if (w.size() != 2) fail(head, "a pattern needs exactly one name");
        Pattern p;
        p.name = w[1];
        p.beat = beat;
        for (const Pattern& other : s.patterns)
            if (other.name == p.name) fail(head, "pattern '" + p.name + "' is defined twice");
        // Taken from the beats and steps read so far: 4 beats of 4 steps make a bar of 16.
        // Changing either later does not touch patterns already parsed.
        const int bar = s.stepsPerBar();
        int cursor = 0;  // melodic patterns: the running step
        // Length of the lanes read so far, which the next one must match; -1 until there is one.
        int beatSteps = -1;
        // The length for tokens that give none. It carries on across tokens and lines, so "C4:8
        // D4" makes both notes 8 steps long.
        int length = 4;
        bool closed = false;
        while (pos_ < lines_.size()) {
            const Line& line = lines_[pos_++];
            if (line.text == "end") {
                closed = true;
                break;
            }
            if (beat) {
                std::vector<std::string> lw = words(line.text);
                const Voice* v = s.voice(lw[0]);
                if (!v || !v->drum) fail(line, "'" + lw[0] + "' is not a drum");
                std::string grid;
                for (std::size_t i = 1; i < lw.size(); ++i)
                    for (char c : lw[i])
                        if (c != '|') grid += c;
                for (std::size_t i = 0; i < grid.size(); ++i) {
                    char c = grid[i];
                    // Both '.' and an unknown character map to -1; the next check lets only the
                    // '.' through, as a step without a hit.
                    float vel = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.45f : -1.0f;
                    if (c != '.' && vel < 0.0f) fail(line, std::string("'") + c + "' is not a hit (X x o .)");
                    // The index in the grid is the step. Each lane starts again at step 0, so a
                    // beat's notes are in step order within a lane but not across lanes.
                    if (vel > 0.0f) p.notes.push_back({static_cast<int>(i), 1, {}, lw[0], vel});
                }
                int n = static_cast<int>(grid.size());
                if (n == 0 || n % bar != 0)
                    fail(line, "a lane must be a whole number of bars of " + std::to_string(bar) + " steps");
                if (beatSteps >= 0 && n != beatSteps) fail(line, "lanes differ in length");
                beatSteps = n;
                continue;
            }
            for (std::string tok : noteTokens(line)) {
                if (tok == "|") {
                    // A bar line takes no time. It only checks that the running step is a multiple
                    // of the bar, so a miscounted bar is reported close to where it happens.
                    if (cursor % bar != 0)
                        fail(line, "bar line at step " + std::to_string(cursor) + " is not on a bar");
                    continue;
                }
                float vel = 0.8f;
                // The accent mark ends the token and has to go before the length is read: "C4:8!"
                // becomes velocity 1 and "C4:8", whereas "8!" would not pass as a number.
                if (tok.back() == '!') vel = 1.0f;
                if (tok.back() == '?') vel = 0.55f;
                if (tok.back() == '!' || tok.back() == '?') tok.pop_back();
                // The last colon starts the length, but in a chord only if it stands after the
                // ']': "[C4 E4]:8" splits into the chord and 8.
                auto colon = tok.rfind(':');
                std::string what = tok;
                if (colon != std::string::npos && (tok[0] != '[' || colon > tok.find(']'))) {
                    what = tok.substr(0, colon);
                    float len = toNumber(line, tok.substr(colon + 1));
                    if (len < 1 || len != static_cast<float>(static_cast<int>(len)))
                        fail(line, "length of '" + tok + "' must be a whole number of steps");
                    length = static_cast<int>(len);
                }
                if (what == "r") {
                    // A rest moves the running step and adds no event; a length given to it also
                    // carries on to the next token.
                    cursor += length;
                    continue;
                }
                if (what == "-") {
                    // A tie lengthens the last note, which must end exactly at the running step:
                    // "C4:4 -" gives one note of 8 steps, and a rest in between makes it an error.
                    if (p.notes.empty() || p.notes.back().step + p.notes.back().length != cursor)
                        fail(line, "'-' must follow a note");
                    p.notes.back().length += length;
                    cursor += length;
                    continue;
                }
                NoteEvent e;
                e.step = cursor;
                e.length = length;
                e.velocity = vel;
                // The notes of a chord share one event, and so one step, length and velocity.
                if (what.size() > 1 && what.front() == '[') {
                    if (what.back() != ']') fail(line, "bad chord '" + tok + "'");
                    for (const std::string& n : words(what.substr(1, what.size() - 2)))
                        e.midi.push_back(noteNumber(line, n));
                    if (e.midi.empty()) fail(line, "empty chord");
                } else {
                    e.midi.push_back(noteNumber(line, what));
                }
                p.notes.push_back(e);
                cursor += length;
            }
        }
        if (!closed) fail(head, "pattern '" + p.name + "' has no 'end'");
        // A beat without lanes still has -1 here and a melodic pattern without tokens 0; both fail
        // the next test.
        int total = beat ? beatSteps : cursor;
        if (total <= 0 || total % bar != 0)
            fail(head,
                 "pattern '" + p.name + "' lasts " + std::to_string(total) + " steps, not whole bars of " +
                     std::to_string(bar));
        p.bars = total / bar;
        return p;
    }

    // Lays the items end to end, each placement recording the bar it starts on. An item is a
    // pattern, then a shift, then a repeat: "verse+12*2" plays verse twice with a transpose of 12.
    Track track(const Line& line, const Score& s) const {
        std::vector<std::string> w = words(line.text);
        if (w.size() < 4 || w[2] != "=") fail(line, "write 'track NAME = pattern ...'");
        Track t;
        t.name = w[1];
        t.voice = w[1];
        // "lead@flute" is a track named lead that uses the voice flute; without '@' one name
        // serves for both.
        auto at = w[1].find('@');
        if (at != std::string::npos) {
            t.name = w[1].substr(0, at);
            t.voice = w[1].substr(at + 1);
        }
        // May be null, which is an error only once a melodic pattern is placed, because a beat
        // names the drum for each of its notes.
        const Voice* voice = s.voice(t.voice);
        for (std::size_t i = 3; i < w.size(); ++i) {
            std::string item = w[i];
            int repeat = 1;
            auto star = item.find('*');
            if (star != std::string::npos) {
                float r = toNumber(line, item.substr(star + 1));
                if (r < 1 || r != static_cast<float>(static_cast<int>(r))) fail(line, "bad repeat in '" + w[i] + "'");
                repeat = static_cast<int>(r);
                item.erase(star);
            }
            int transpose = 0;
            // The repeat is already cut off, so everything from the sign on is the number:
            // "verse-5" gives verse and -5.
            auto sign = item.find_first_of("+-", 1);
            if (sign != std::string::npos) {
                transpose = static_cast<int>(toNumber(line, item.substr(sign)));
                item.erase(sign);
            }
            // These values stand for '.', one empty bar, so ".*4" leaves four.
            int index = -1;
            int bars = 1;
            if (item != ".") {
                for (std::size_t k = 0; k < s.patterns.size(); ++k)
                    if (s.patterns[k].name == item) index = static_cast<int>(k);
                if (index < 0) fail(line, "unknown pattern '" + item + "'");
                const Pattern& p = s.patterns[static_cast<std::size_t>(index)];
                if (!p.beat && (!voice || voice->drum))
                    fail(line, "track '" + t.name + "' has no melodic voice '" + t.voice + "'");
                bars = p.bars;
            }
            for (int r = 0; r < repeat; ++r) {
                // t.bars is still the start of this repeat and moves on only afterwards: a 2-bar
                // pattern repeated twice from bar 0 lands on bars 0 and 2, and the track becomes 4
                // bars long.
                t.items.push_back({index, t.bars, transpose});
                t.bars += bars;
            }
        }
        return t;
    }

    std::string source_;
    // Filled by the constructor and not changed after it, so the Line references held during
    // parsing stay valid.
    std::vector<Line> lines_;
    std::size_t pos_ = 0;
};

}  // namespace

Score ScoreParser::parse(const std::string& text, const std::string& source) {
    Reader reader(text, source);
    return reader.run();
}

// The path doubles as the source name, so errors found while parsing begin with it too.
Score ScoreParser::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScoreError(path + ": cannot open");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

}  // namespace synth
