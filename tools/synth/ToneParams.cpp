/*
 * Sets one tone parameter from a key and a value given as text. The two enum settings go to their
 * own parsers, and the rest are looked up in a table that maps names to float members. A failure
 * fills error and returns false.
 */
#include "synth/ToneParams.h"

#include <cstdlib>
#include <map>

namespace synth {

namespace {

bool toFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole text must be a number, so "0.3s" fails. strtof also accepts "nan" and "inf"; these
    // are rejected, which keeps NaN free to mean an unset dutyEnd or cutoffEnd.
    return end != nullptr && *end == '\0' && std::isfinite(out);
}

}  // namespace

bool setToneParam(ToneParams& p, const std::string& key, const std::string& value, std::string& error) {
    if (key == "wave") {
        if (parseWave(value, p.wave)) return true;
        error = "unknown wave '" + value + "' (sine, square, saw, triangle, noise)";
        return false;
    }
    if (key == "filter") {
        if (parseFilterType(value, p.filter)) return true;
        error = "unknown filter '" + value + "' (none, lowpass, highpass, bandpass)";
        return false;
    }
    // A new float field needs a row here before files can set it.
    static const std::map<std::string, float ToneParams::*> fields = {
        {"duty", &ToneParams::duty},
        {"dutyEnd", &ToneParams::dutyEnd},
        {"pwmRate", &ToneParams::pwmRate},
        {"pwmDepth", &ToneParams::pwmDepth},
        {"attack", &ToneParams::attack},
        {"decay", &ToneParams::decay},
        {"sustain", &ToneParams::sustain},
        {"release", &ToneParams::release},
        {"slide", &ToneParams::slide},
        {"slideTime", &ToneParams::slideTime},
        {"vibratoRate", &ToneParams::vibratoRate},
        {"vibratoDepth", &ToneParams::vibratoDepth},
        {"vibratoDelay", &ToneParams::vibratoDelay},
        {"detune", &ToneParams::detune},
        {"sub", &ToneParams::sub},
        {"noise", &ToneParams::noise},
        {"arp", &ToneParams::arp},
        {"cutoff", &ToneParams::cutoff},
        {"cutoffEnd", &ToneParams::cutoffEnd},
        {"q", &ToneParams::q},
        {"drive", &ToneParams::drive},
        {"gain", &ToneParams::gain},
    };
    auto it = fields.find(key);
    if (it == fields.end()) {
        error = "unknown setting '" + key + "'";
        return false;
    }
    // Parsed into a local first, since toFloat writes its output even when it returns false; the
    // field keeps its old value on failure.
    float v = 0.0f;
    if (!toFloat(value, v)) {
        error = "setting '" + key + "' needs a number, not '" + value + "'";
        return false;
    }
    p.*(it->second) = v;
    return true;
}

}  // namespace synth
