#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
// Edges shorter than this click, whatever the patch asks for.
constexpr float MIN_EDGE = 0.001f;
}  // namespace

Envelope::Envelope(float attack, float decay, float sustain, float release)
    : attack_(std::max(attack, MIN_EDGE)), decay_(std::max(decay, 0.0f)), sustain_(std::clamp(sustain, 0.0f, 1.0f)),
      release_(std::max(release, 2.0f * MIN_EDGE)) {}

float Envelope::held(float t) const {
    if (t < attack_) return t / attack_;
    t -= attack_;
    if (t < decay_) {
        // Curved decay sounds more natural than a straight line.
        float x = t / decay_;
        float curve = 1.0f - (1.0f - x) * (1.0f - x);
        return 1.0f + (sustain_ - 1.0f) * curve;
    }
    return sustain_;
}

float Envelope::level(float t, float gate) const {
    if (t < 0.0f || t >= end(gate)) return 0.0f;
    if (t < gate) return held(t);
    float x = (t - gate) / release_;
    if (x >= 1.0f) return 0.0f;
    float from = held(gate);
    float y = 1.0f - x;
    return from * y * y;
}

}  // namespace synth
