#pragma once

#include "synth/Biquad.h"
#include "synth/Oscillator.h"

#include <cmath>

namespace synth {

// Everything that shapes one note: the source, its envelope, pitch movement,
// filtering and distortion. Shared by sound-effect layers and music voices.
struct ToneParams {
    Wave wave = Wave::Square;
    float duty = 0.5f;
    float dutyEnd = NAN;  // duty at the end of the note; NaN keeps `duty`
    float pwmRate = 0.0f;  // Hz of duty wobble
    float pwmDepth = 0.0f;

    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    float slide = 0.0f;  // semitones of pitch sweep over `slideTime`
    float slideTime = 0.0f;  // seconds; 0 sweeps over the whole gate
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    float vibratoDelay = 0.0f;  // seconds before the vibrato fades in

    float detune = 0.0f;  // cents between two unison oscillators; 0 = one oscillator
    float sub = 0.0f;  // level of a sine an octave below
    float noise = 0.0f;  // level of white noise mixed into the tone
    float arp = 0.0f;  // seconds per step when a chord is played as an arpeggio

    FilterType filter = FilterType::None;
    float cutoff = 2000.0f;
    float cutoffEnd = NAN;  // cutoff at the end of the release; NaN keeps `cutoff`
    float q = 0.707f;

    float drive = 0.0f;  // 0 clean, 1 heavily saturated
    float gain = 1.0f;
};

}  // namespace synth

#include <string>

namespace synth {

// Sets one field by the name used in patch and score files ("wave", "attack",
// "cutoffEnd", ...). Returns false with a message for an unknown name or a bad value.
bool setToneParam(ToneParams& p, const std::string& key, const std::string& value, std::string& error);

}  // namespace synth
