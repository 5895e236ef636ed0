/*
 * Whole-buffer steps for finished audio: folding a tail into a loop, measuring and scaling,
 * fading, trimming, compressing and soft clipping. They work in place on float samples and turn
 * seconds into sample counts with SAMPLE_RATE. They share no state, so the caller chooses the
 * order.
 */
#include "synth/BufferOps.h"

#include "synth/Constants.h"

#include <algorithm>
#include <cmath>

namespace synth {

void foldLoop(std::vector<float>& buf, long loopLength) {
    if (loopLength <= 0) return;
    const auto n = static_cast<std::size_t>(loopLength);
    if (buf.size() < n) buf.resize(n, 0.0f);
    // With n = 4, samples 4 and 8 are both added to sample 0.
    for (std::size_t i = n; i < buf.size(); ++i) buf[i % n] += buf[i];
    buf.resize(n);
}

float peakOf(const std::vector<float>& buf) {
    float p = 0.0f;
    for (float s : buf) p = std::max(p, std::fabs(s));
    return p;
}

void scaleTo(std::vector<float>& buf, float factor) {
    for (float& s : buf) s *= factor;
}

void fadeIn(std::vector<float>& buf, long from, float seconds) {
    long n = static_cast<long>(seconds * SAMPLE_RATE);
    // Everything before `from` is silenced, so the ramp rises out of zeros.
    for (long i = 0; i < from && i < static_cast<long>(buf.size()); ++i) buf[static_cast<std::size_t>(i)] = 0.0f;
    for (long i = 0; i < n; ++i) {
        long k = from + i;
        if (k >= static_cast<long>(buf.size())) break;
        float g = 0.5f - 0.5f * std::cos(PI * static_cast<float>(i) / static_cast<float>(n));
        buf[static_cast<std::size_t>(k)] *= g;
    }
}

void fadeOut(std::vector<float>& buf, float seconds) {
    long size = static_cast<long>(buf.size());
    long n = std::min(size, static_cast<long>(seconds * SAMPLE_RATE));
    for (long i = 0; i < n; ++i) {
        // i counts back from the end: the last sample gets gain 0, and earlier ones rise towards
        // 1.
        float g = 0.5f - 0.5f * std::cos(PI * static_cast<float>(i) / static_cast<float>(n));
        buf[static_cast<std::size_t>(size - 1 - i)] *= g;
    }
    if (size > 0) buf.back() = 0.0f;
}

void trimTail(std::vector<float>& buf, float threshold, float keep) {
    long last = -1;
    for (long i = static_cast<long>(buf.size()) - 1; i >= 0; --i) {
        if (std::fabs(buf[static_cast<std::size_t>(i)]) > threshold) {
            last = i;
            break;
        }
    }
    // In a silent buffer last is -1, so just the `keep` samples remain. At least one sample is
    // left, even from an empty buffer.
    long end = std::min(static_cast<long>(buf.size()), last + 1 + static_cast<long>(keep * SAMPLE_RATE));
    buf.resize(static_cast<std::size_t>(std::max(end, 1L)));
}

void compress(std::vector<float>& left, std::vector<float>& right, float thresholdDb, float ratio, float attack,
              float release, bool circular) {
    const std::size_t n = left.size();
    if (n == 0) return;
    // One-pole smoothing: after `attack` seconds the level has covered about 63% of a step.
    float ka = 1.0f - std::exp(-1.0f / (attack * SAMPLE_RATE));
    float kr = 1.0f - std::exp(-1.0f / (release * SAMPLE_RATE));
    std::vector<float> gain(n, 1.0f);
    float level = 0.0f;
    std::size_t turns = circular ? 2 : 1;
    for (std::size_t k = 0; k < turns * n; ++k) {
        std::size_t i = k % n;
        // The louder channel sets one gain for both, which keeps the stereo balance. right needs
        // at least as many samples as left.
        float x = std::max(std::fabs(left[i]), std::fabs(right[i]));
        level += (x > level ? ka : kr) * (x - level);
        float db = 20.0f * std::log10(std::max(level, 1e-6f));
        float over = db - thresholdDb;
        // With a threshold of -20 dB and ratio 4, a level of -8 dB is 12 over, so it is turned
        // down by 9 dB to -11.
        gain[i] = over > 0.0f ? std::pow(10.0f, -over * (1.0f - 1.0f / ratio) / 20.0f) : 1.0f;
    }
    for (std::size_t i = 0; i < n; ++i) {
        left[i] *= gain[i];
        right[i] *= gain[i];
    }
}

void softClip(std::vector<float>& buf, float drive) {
    if (drive <= 0.0f) return;
    float k = 1.0f + drive * 4.0f;
    // Scales the curve so that an input of 1.0 comes out at 0.98.
    float norm = 1.0f / std::tanh(k);
    for (float& s : buf) s = std::tanh(s * k) * norm * 0.98f;
}

}  // namespace synth
