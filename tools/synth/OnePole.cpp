/*
 * Turns a cutoff in Hz into the per-sample smoothing factor, after holding it between 1 Hz and
 * 0.45 of the sample rate.
 */
#include "synth/OnePole.h"

#include "synth/Constants.h"

#include <algorithm>
#include <cmath>

namespace synth {

OnePole::OnePole(float cutoffHz) {
    float f = std::clamp(cutoffHz, 1.0f, 0.45f * SAMPLE_RATE);
    k_ = 1.0f - std::exp(-2.0f * PI * f / SAMPLE_RATE);
}

}  // namespace synth
