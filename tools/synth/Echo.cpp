/*
 * Builds the delayed, low-passed repeats of a buffer by letting one output buffer feed itself:
 * each sample takes the input and the earlier output from one delay back.
 */
#include "synth/Echo.h"

#include "synth/Constants.h"
#include "synth/OnePole.h"

#include <algorithm>
#include <cmath>

namespace synth {

Echo::Echo(float delaySeconds, float feedback, float damping)
    : delay_(std::max(1L, static_cast<long>(std::lround(delaySeconds * SAMPLE_RATE)))),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)), damping_(damping) {}

// -60 dB is a gain of 0.001, so the repeats are the n that solves feedback^n = 0.001: at 0.5 about
// 10, plus one delay for the first echo.
float Echo::tail() const {
    float repeats = feedback_ > 0.001f ? std::log(0.001f) / std::log(feedback_) : 1.0f;
    return (repeats + 1.0f) * static_cast<float>(delay_) / SAMPLE_RATE;
}

std::vector<float> Echo::wet(const std::vector<float>& in, bool circular) const {
    const long n = static_cast<long>(in.size());
    std::vector<float> w(in.size(), 0.0f);
    if (n == 0) return w;
    OnePole damp(damping_);
    // Circular mode runs two turns so the second sees the first turn's tail.
    long turns = circular ? 2 : 1;
    for (long k = 0; k < turns * n; ++k) {
        long i = k % n;
        long j = i - delay_;
        float fromPast = 0.0f;
        if (j >= 0)
            fromPast = in[static_cast<std::size_t>(j)] + feedback_ * w[static_cast<std::size_t>(j)];
        else if (circular) {
            // The delay may be longer than the loop, hence the double modulo: with n = 100, j =
            // -130 becomes -30 and then 70.
            j = ((j % n) + n) % n;
            fromPast = in[static_cast<std::size_t>(j)] + feedback_ * w[static_cast<std::size_t>(j)];
        }
        w[static_cast<std::size_t>(i)] = damp.process(fromPast);
    }
    return w;
}

}  // namespace synth
