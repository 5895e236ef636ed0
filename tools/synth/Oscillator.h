#pragma once

#include "synth/Rng.h"

#include <cstdint>
#include <string>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Parses "sine", "square", "saw", "triangle", "noise"; returns false otherwise.
bool parseWave(const std::string& name, Wave& wave);

// Phase-accumulating oscillator. Square and saw are band-limited with polyBLEP so
// high notes do not alias into hiss. Noise is sample-and-hold at the given rate,
// so a low "frequency" gives the crunchy noise of old sound chips.
class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), rng_(seed) {}

    void setPhase(float phase) { phase_ = phase; }
    float next(float hz, float duty);

private:
    Wave wave_;
    Rng rng_;
    float phase_ = 0.0f;
    float held_ = 0.0f;
};

}  // namespace synth
