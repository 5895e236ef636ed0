#pragma once

#include <string>

namespace synth {

enum class FilterType { None, LowPass, HighPass, BandPass };

// Parses "none", "lowpass", "highpass", "bandpass"; returns false otherwise.
bool parseFilterType(const std::string& name, FilterType& type);

// Second-order filter (RBJ cookbook). Coefficients may be changed while running;
// the state is kept, so a swept cutoff stays smooth.
class Biquad {
public:
    void set(FilterType type, float cutoffHz, float q);
    float process(float x);
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

private:
    FilterType type_ = FilterType::None;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace synth
