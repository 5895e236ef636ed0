/*
 * Turns a filter type, cutoff and Q into five coefficients, then filters one sample per call from
 * the last two inputs and outputs.
 */
#include "synth/Biquad.h"

#include "synth/Constants.h"

#include <algorithm>
#include <cmath>

namespace synth {

bool parseFilterType(const std::string& name, FilterType& type) {
    if (name == "none")
        type = FilterType::None;
    else if (name == "lowpass")
        type = FilterType::LowPass;
    else if (name == "highpass")
        type = FilterType::HighPass;
    else if (name == "bandpass")
        type = FilterType::BandPass;
    else
        return false;
    return true;
}

void Biquad::set(FilterType type, float cutoffHz, float q) {
    type_ = type;
    // process() returns its input unchanged for this type, so the old coefficients can stay.
    if (type == FilterType::None) return;
    // The cap is 19845 Hz at 44100 samples a second. That keeps w below pi, so sin(w) and with it
    // alpha stay positive.
    float f = std::clamp(cutoffHz, 10.0f, 0.45f * SAMPLE_RATE);
    q = std::max(q, 0.1f);
    float w = 2.0f * PI * f / SAMPLE_RATE;
    float cw = std::cos(w);
    float alpha = std::sin(w) / (2.0f * q);
    float a0 = 1.0f + alpha;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    switch (type) {
        case FilterType::LowPass:
            // At 0 Hz the b terms sum to 2 * (1 - cw), as do the a terms, so low tones pass at
            // gain 1.
            b0 = (1.0f - cw) * 0.5f;
            b1 = 1.0f - cw;
            b2 = b0;
            break;
        case FilterType::HighPass:
            b0 = (1.0f + cw) * 0.5f;
            b1 = -(1.0f + cw);
            b2 = b0;
            break;
        case FilterType::BandPass:
            // Constant 0 dB peak gain, so a narrow band does not vanish.
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
        case FilterType::None:
            break;
    }
    // Dividing by a0 here spares process() a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::process(float x) {
    if (type_ == FilterType::None) return x;
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace synth
