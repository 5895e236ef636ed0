/*
 * Checks that rendered sounds land in their loudness windows, by adding the playback volume in dB
 * to the measured loudness and comparing the sum with the music target. Both checks answer with an
 * empty string for a pass and a readable reason otherwise.
 */
#include "synth/Mix.h"

#include "synth/Constants.h"
#include "synth/Loudness.h"

#include <cmath>
#include <cstdio>

namespace synth::mix {

namespace {

std::string figure(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

}  // namespace

const Tier* tier(const std::string& name) {
    for (const Tier& t : TIERS)
        if (name == t.name) return &t;
    return nullptr;
}

double effectLoudness(const std::vector<float>& mono, double volume) {
    // The powers of the two equal channels add, so the pair measures about 3 dB above a single
    // one.
    return Loudness::once({mono, mono}, SAMPLE_RATE).momentaryMax + Loudness::db(volume);
}

double musicLoudness(const std::vector<std::vector<float>>& loop, double volume) {
    return Loudness::loop(loop, SAMPLE_RATE).integrated + Loudness::db(volume);
}

std::string checkEffect(const std::vector<float>& mono, const std::string& tierName, double volume) {
    const Tier* t = tier(tierName);
    if (!t) return "unknown tier '" + tierName + "'";
    double above = effectLoudness(mono, volume) - MUSIC_LUFS;
    // The tiny slack keeps rounding from failing a sound on the edge. With music at -28 LUFS, a
    // normal effect must read -20 to -12.
    if (above >= t->lowLu - 1e-9 && above <= t->highLu + 1e-9) return "";
    return "its loudest moment is " + figure(above) + " LU above the music, outside the " + t->name + " tier's " +
        figure(t->lowLu) + " to " + figure(t->highLu) + " LU: change its 'peak'";
}

std::string checkMusic(const std::vector<std::vector<float>>& loop, double volume) {
    double heard = musicLoudness(loop, volume);
    if (std::fabs(heard - MUSIC_LUFS) <= MUSIC_WINDOW_LU) return "";
    return "plays at " + figure(heard) + " LUFS, outside " + figure(MUSIC_LUFS) + " +/- " + figure(MUSIC_WINDOW_LU);
}

}  // namespace synth::mix
