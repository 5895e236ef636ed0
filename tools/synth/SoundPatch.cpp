/*
 * Reads a sound effect from JSON and renders it to a mono buffer. Parsing checks the top-level
 * settings, then turns each layer into tone parameters and a flat list of timed events, whether it
 * came from a single note, a sequence or a random scatter. Rendering adds those events into one
 * buffer through Tone, applies the echo, and takes one of two endings: a loop is crossfaded onto
 * itself, a one-shot is trimmed and faded.
 */
#include "synth/SoundPatch.h"

#include "synth/BufferOps.h"
#include "synth/Constants.h"
#include "synth/Echo.h"
#include "synth/Mix.h"
#include "synth/Rng.h"
#include "synth/Tone.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& source, const std::string& what) {
    throw std::runtime_error(source + ": " + what);
}

// A missing key gives the fallback, but a key that is present with the wrong type is an error,
// null included.
float number(const json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) fail(where, std::string("'") + key + "' must be a number");
    return j[key].get<float>();
}

// "A4", "F#5" or a frequency in Hz.
float pitchOf(const std::string& text, const std::string& where) {
    int midi = 0;
    // Note names are tried first. Otherwise the whole text must be a positive number: "440"
    // passes, "440Hz" and "0" fail.
    if (parseNoteName(text.c_str(), midi)) return midiToHz(static_cast<float>(midi));
    char* end = nullptr;
    float hz = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(hz > 0.0f)) fail(where, "bad pitch '" + text + "'");
    return hz;
}

// "C5/0.08 E5+G5/0.2 r/0.05": notes (or chords joined by '+') with their gate in seconds.
std::vector<SoundPatch::Event> parseSequence(const std::string& seq, float start, float legato,
                                             const std::string& where) {
    std::vector<SoundPatch::Event> events;
    std::istringstream in(seq);
    std::string token;
    float t = start;
    while (in >> token) {
        auto slash = token.find('/');
        if (slash == std::string::npos) fail(where, "sequence item '" + token + "' needs /seconds");
        std::string pitch = token.substr(0, slash);
        char* end = nullptr;
        float dur = std::strtof(token.c_str() + slash + 1, &end);
        if (*end != '\0' || !(dur > 0.0f)) fail(where, "sequence item '" + token + "' has a bad length");
        if (pitch != "r") {
            // Legato stretches the gate but not the spacing. At 1.5, a 0.2 s note is held for 0.3
            // s while the next one still starts after 0.2 s.
            SoundPatch::Event e{t, dur * legato, {}, 1.0f};
            std::istringstream parts(pitch);
            std::string one;
            while (std::getline(parts, one, '+')) e.hz.push_back(pitchOf(one, where));
            events.push_back(e);
        }
        // Rests move the clock as well: "C5/0.08 r/0.05 E5/0.2" from 0 puts E5 at 0.13 s.
        t += dur;
    }
    return events;
}

}  // namespace

SoundPatch SoundPatch::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

SoundPatch SoundPatch::parse(const std::string& jsonText, const std::string& source) {
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        fail(source, std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) fail(source, "must hold a JSON object");
    static const char* known[] = {"description", "peak", "leadIn", "loop",   "length", "crossfade",
                                  "fadeOut",     "echo", "tier",   "volume", "layers"};
    for (auto it = root.begin(); it != root.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
            std::end(known))
            fail(source, "unknown key '" + it.key() + "'");

    SoundPatch p;
    p.peak_ = number(root, "peak", 0.7f, source);
    if (!(p.peak_ > 0.0f && p.peak_ <= 1.0f)) fail(source, "'peak' must be in (0, 1]");
    if (!root.contains("tier") || !root["tier"].is_string() || !mix::tier(root["tier"].get<std::string>())) {
        std::string names;
        for (const mix::Tier& t : mix::TIERS) names += std::string(names.empty() ? "" : ", ") + t.name;
        fail(source, "needs a 'tier', one of " + names);
    }
    p.tier_ = root["tier"].get<std::string>();
    p.volume_ = number(root, "volume", 1.0f, source);
    if (!(p.volume_ > 0.0f && p.volume_ <= 1.0f)) fail(source, "'volume' must be in (0, 1]");
    // A negative lead-in could push a note before sample 0, and Tone::render drops notes with a
    // negative start.
    p.leadIn_ = std::max(0.0f, number(root, "leadIn", 0.0f, source));
    p.loop_ = root.value("loop", false);
    p.length_ = number(root, "length", 0.0f, source);
    p.crossfade_ = number(root, "crossfade", 0.25f, source);
    p.fadeOut_ = number(root, "fadeOut", 0.01f, source);
    // render subtracts the crossfade from the length in unsigned samples, which would wrap if the
    // crossfade were the longer one.
    if (p.loop_ && !(p.length_ > p.crossfade_)) fail(source, "a loop needs a 'length' longer than its crossfade");
    if (root.contains("echo")) {
        // These defaults count only when the key is present. Without it the mix stays 0 and render
        // skips the echo.
        const json& e = root["echo"];
        p.echoDelay_ = number(e, "delay", 0.1f, source + " echo");
        p.echoFeedback_ = number(e, "feedback", 0.3f, source + " echo");
        p.echoMix_ = number(e, "mix", 0.3f, source + " echo");
        p.echoDamping_ = number(e, "damping", 5000.0f, source + " echo");
    }
    if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty())
        fail(source, "needs a non-empty 'layers' array");

    // A loop is rendered past its length by one crossfade, so its layers have to fill that too: a
    // length of 2 s and a crossfade of 0.25 s make 2.25 s.
    float whole = p.loop_ ? p.length_ + p.crossfade_ : 0.0f;
    int index = 0;
    for (const json& lj : root["layers"]) {
        std::string where = source + " layer " + std::to_string(++index);
        if (!lj.is_object()) fail(where, "must be an object");
        Layer layer;
        layer.seed = static_cast<std::uint32_t>(lj.value("seed", index * 101));
        float start = number(lj, "start", 0.0f, where);
        float dur = number(lj, "dur", p.loop_ ? whole - start : 0.1f, where);
        float gain = number(lj, "velocity", 1.0f, where);
        for (auto it = lj.begin(); it != lj.end(); ++it) {
            const std::string& key = it.key();
            // Keys that aren't tone settings are passed over; what remains must be known to
            // setToneParam. A new layer key has to be listed here too.
            if (key == "start" || key == "dur" || key == "seed" || key == "freq" || key == "note" || key == "seq" ||
                key == "legato" || key == "scatter" || key == "velocity" || key == "comment")
                continue;
            std::string value = it->is_string() ? it->get<std::string>() : it->dump();
            std::string error;
            if (!setToneParam(layer.tone, key, value, error)) fail(where, error);
        }
        // A sequence takes precedence: note, freq, scatter and dur then have no effect on the
        // events.
        if (lj.contains("seq")) {
            layer.events = parseSequence(lj["seq"].get<std::string>(), start, number(lj, "legato", 1.0f, where), where);
        } else {
            float hz = 440.0f;
            if (lj.contains("note"))
                hz = pitchOf(lj["note"].get<std::string>(), where);
            else
                hz = number(lj, "freq", 440.0f, where);
            if (lj.contains("scatter")) {
                const json& s = lj["scatter"];
                int count = s.value("count", 10);
                float from = number(s, "from", start, where);
                float to = number(s, "to", p.loop_ ? whole : start + 0.5f, where);
                float fmin = number(s, "freqMin", hz, where);
                float fmax = number(s, "freqMax", hz, where);
                float gmin = number(s, "gainMin", 1.0f, where);
                Rng rng(layer.seed * 31u + 7u);
                for (int i = 0; i < count; ++i) {
                    // Three draws per event, in the order time, pitch, level. Changing their order
                    // or number changes the sound of existing patches.
                    float t = from + (to - from) * rng.uniform();
                    // Pitches are spread evenly by ratio rather than by Hz: from 200 to 800, a
                    // draw of 0.5 gives 400.
                    float f = fmin * std::pow(fmax / fmin, rng.uniform());
                    float g = gmin + (1.0f - gmin) * rng.uniform();
                    layer.events.push_back({t, dur, {f}, g});
                }
            } else {
                layer.events.push_back({start, dur, {hz}, 1.0f});
            }
        }
        for (auto& e : layer.events) e.velocity *= gain;
        p.layers_.push_back(std::move(layer));
    }
    return p;
}

std::vector<float> SoundPatch::render() const {
    std::vector<float> buf;
    std::uint32_t n = 0;
    for (const Layer& layer : layers_) {
        Tone tone(layer.tone);
        for (const Event& e : layer.events) {
            long at = static_cast<long>(std::lround((leadIn_ + e.start) * SAMPLE_RATE));
            tone.render(buf, at, e.gate, e.hz, e.velocity, layer.seed * 977u + ++n);
        }
    }
    if (echoMix_ > 0.0f) {
        Echo echo(echoDelay_, echoFeedback_, echoDamping_);
        // A one-shot needs room for its repeats to die away. A loop gets none, as it is cut to a
        // fixed size below.
        if (!loop_) buf.resize(buf.size() + static_cast<std::size_t>(echo.tail() * SAMPLE_RATE), 0.0f);
        std::vector<float> wet = echo.wet(buf, false);
        for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += echoMix_ * wet[i];
    }

    if (loop_) {
        // Play a little past the loop, then blend that overrun into the head so the
        // end flows into the start.
        const auto len = static_cast<std::size_t>(std::lround(length_ * SAMPLE_RATE));
        const auto fade = static_cast<std::size_t>(std::lround(crossfade_ * SAMPLE_RATE));
        buf.resize(len + fade, 0.0f);
        std::vector<float> out(len);
        // The output starts one fade into the buffer. With len 10 and fade 2, out[0] to out[7] are
        // buf[2] to buf[9]; out[8] then mixes buf[10] with buf[0], and out[9] mixes buf[11] with
        // buf[1], which leads on to buf[2] at the start.
        for (std::size_t i = 0; i < len; ++i) out[i] = buf[i + fade];
        for (std::size_t k = 0; k < fade; ++k) {
            // Stays strictly between 0 and 1: a fade of 3 gives 0.25, 0.5, 0.75. The squares of
            // the cosine and sine add up to 1, which holds the power steady for unrelated
            // material.
            float w = static_cast<float>(k + 1) / static_cast<float>(fade + 1);
            float a = std::cos(0.5f * PI * w);  // the overrun, fading out
            float b = std::sin(0.5f * PI * w);  // the material that leads into the start
            std::size_t i = len - fade + k;
            out[i] = a * buf[i + fade] + b * buf[k];
        }
        // Measured after the blend, which can raise or lower the peak. Trimming and fading are
        // left out for loops because they would break the join.
        float peak = peakOf(out);
        if (peak > 0.0f) scaleTo(out, peak_ / peak);
        return out;
    }

    float peak = peakOf(buf);
    if (peak > 0.0f) scaleTo(buf, peak_ / peak);
    // Trimming comes before the fade-out, so the fade lands on the end that is kept.
    trimTail(buf, 0.0005f, 0.005f);
    long lead = static_cast<long>(std::lround(leadIn_ * SAMPLE_RATE));
    fadeIn(buf, lead, 0.001f);
    fadeOut(buf, fadeOut_);
    return buf;
}

}  // namespace synth
