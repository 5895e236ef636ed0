#pragma once

namespace synth {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr float PI = 3.14159265358979f;

// Semitones to a frequency ratio.
float semitoneRatio(float semitones);

// Note name ("C4", "F#5", "Bb3") to MIDI number; returns false for anything else.
bool parseNoteName(const char* text, int& midi);

float midiToHz(float midi);

}  // namespace synth
