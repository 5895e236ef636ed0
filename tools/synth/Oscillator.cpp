/*
 * Produces one sample per call from a phase that advances by frequency over sample rate and wraps
 * at 1. The pitched waves are read before the phase advances; noise picks its value afterwards,
 * because it has to know whether the phase wrapped.
 */
#include "synth/Oscillator.h"

#include "synth/Constants.h"

#include <algorithm>
#include <cmath>

namespace synth {

// With an unknown name `wave` keeps its old value.
bool parseWave(const std::string& name, Wave& wave) {
    if (name == "sine")
        wave = Wave::Sine;
    else if (name == "square")
        wave = Wave::Square;
    else if (name == "saw")
        wave = Wave::Saw;
    else if (name == "triangle")
        wave = Wave::Triangle;
    else if (name == "noise")
        wave = Wave::Noise;
    else
        return false;
    return true;
}

namespace {

// Rounds off an upward jump from -1 to 1 at phase 0, and is nonzero only within one step dt on
// either side. At t = 0 it gives -1, so a square's first sample becomes 1 - 1 = 0, the middle of
// the edge.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

float Oscillator::next(float hz, float duty) {
    float dt = std::clamp(hz / static_cast<float>(SAMPLE_RATE), 0.0f, 0.5f);
    float out = 0.0f;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0f * PI * phase_);
            break;
        case Wave::Square: {
            float d = std::clamp(duty, 0.02f, 0.98f);
            out = phase_ < d ? 1.0f : -1.0f;
            out += polyBlep(phase_, dt);
            // The falling edge sits at d, so the phase is measured from there and wrapped before
            // the same correction is subtracted.
            float shifted = phase_ - d;
            if (shifted < 0.0f) shifted += 1.0f;
            out -= polyBlep(shifted, dt);
            // Keep a narrow pulse centred so PWM does not shift the DC level.
            out -= (2.0f * d - 1.0f);
            break;
        }
        case Wave::Saw:
            out = 2.0f * phase_ - 1.0f;
            out -= polyBlep(phase_, dt);
            break;
        case Wave::Triangle:
            out = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_;
            break;
        case Wave::Noise:
            break;
    }
    float before = phase_;
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    if (wave_ == Wave::Noise) {
        // A new random value each time the phase wraps (or every sample at high rates).
        if (phase_ < before || dt >= 0.5f) held_ = rng_.bipolar();
        out = held_;
    }
    return out;
}

}  // namespace synth
