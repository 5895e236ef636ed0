/*
 * Renders a single drum hit to a mono buffer. The kind picks a recipe, which pitch and decay then
 * rescale. hit() runs through the recipe's length sample by sample, adding an oscillator body and
 * filtered noise, each under its own envelope, and fades both ends. The seed feeds the oscillators
 * and the noise generator.
 */
#include "synth/DrumKit.h"

#include "synth/Biquad.h"
#include "synth/BufferOps.h"
#include "synth/Constants.h"
#include "synth/Rng.h"

#include <cmath>

namespace synth {

namespace {

// Shared recipe: a pitched body that drops from `hz * drop` to `hz`, plus a
// filtered noise burst; each part with its own exponential decay.
struct Recipe {
    float hz = 0.0f;
    float drop = 1.0f;
    // A time constant in seconds, like the decays: after this long, about 37% of the extra pitch
    // is left.
    float dropTime = 0.03f;
    float bodyDecay = 0.2f;
    // At 0 the body is skipped altogether, as noiseLevel 0 skips the noise.
    float bodyLevel = 0.0f;
    Wave bodyWave = Wave::Sine;
    float hz2 = 0.0f;  // a second partial (cowbell, tek)
    float noiseLevel = 0.0f;
    float noiseDecay = 0.1f;
    FilterType noiseFilter = FilterType::HighPass;
    float noiseCutoff = 5000.0f;
    float noiseQ = 0.707f;
    int bursts = 1;  // a clap is several quick bursts
    float length = 0.5f;
};

Recipe recipeFor(const DrumParams& d) {
    Recipe r;
    const std::string& k = d.kind;
    float bright = d.tone;
    if (k == "kick") {
        // These lists fill Recipe by position, so its fields cannot be reordered without changing
        // every row. The kick starts at 55 * 3.5 = 192.5 Hz and sinks towards 55.
        r = {55, 3.5f, 0.04f, 0.28f, 1.0f, Wave::Sine, 0, 0.25f, 0.008f, FilterType::LowPass, 3000, 0.7f, 1, 0.5f};
    } else if (k == "snare") {
        r = {190,  1.4f, 0.02f, 0.07f, 0.5f, Wave::Triangle, 0, 0.8f, 0.14f, FilterType::HighPass, 1200 + 2000 * bright,
             0.7f, 1,    0.4f};
    } else if (k == "hat") {
        r = {0,    1, 0.01f, 0.01f, 0.0f, Wave::Sine, 0, 0.6f, 0.035f, FilterType::HighPass, 6000 + 3000 * bright,
             0.8f, 1, 0.12f};
    } else if (k == "openhat") {
        r = {0,    1, 0.01f, 0.01f, 0.0f, Wave::Sine, 0, 0.5f, 0.22f, FilterType::HighPass, 6000 + 3000 * bright,
             0.8f, 1, 0.6f};
    } else if (k == "clap") {
        r = {0,    1, 0.01f, 0.01f, 0.0f, Wave::Sine, 0, 0.9f, 0.12f, FilterType::BandPass, 1100 + 800 * bright,
             1.2f, 3, 0.4f};
    } else if (k == "tom") {
        r = {110, 1.6f, 0.05f, 0.3f, 1.0f, Wave::Sine, 0, 0.15f, 0.03f, FilterType::LowPass, 2000, 0.7f, 1, 0.6f};
    } else if (k == "doum") {
        r = {85, 1.5f, 0.03f, 0.35f, 1.0f, Wave::Sine, 170, 0.1f, 0.02f, FilterType::LowPass, 1500, 0.7f, 1, 0.6f};
    } else if (k == "tek") {
        r = {520,  1.1f, 0.01f, 0.05f, 0.5f, Wave::Sine, 1250, 0.7f, 0.045f, FilterType::BandPass, 2500 + 1500 * bright,
             1.5f, 1,    0.2f};
    } else if (k == "cowbell") {
        r = {540, 1.0f, 0.01f, 0.22f, 0.6f, Wave::Square, 800, 0.0f, 0.01f, FilterType::BandPass, 800, 1, 1, 0.5f};
    } else if (k == "shaker") {
        r = {0,    1, 0.01f, 0.01f, 0.0f, Wave::Sine, 0, 0.6f, 0.05f, FilterType::BandPass, 5500 + 2000 * bright,
             1.5f, 1, 0.15f};
    } else if (k == "rim") {
        r = {1700, 1.0f, 0.01f, 0.02f, 0.6f, Wave::Triangle, 0, 0.4f, 0.015f, FilterType::BandPass,
             3000, 2.0f, 1,     0.08f};
    } else {  // crash
        // Any kind not matched above ends up here too.
        r = {0,    1, 0.01f, 0.01f, 0.0f, Wave::Sine, 0, 0.6f, 0.9f, FilterType::HighPass, 3500 + 2000 * bright,
             0.7f, 1, 2.5f};
    }
    if (d.pitch > 0.0f) {
        // The second partial moves with the first: a cowbell at pitch 270 has ratio 0.5, so 800 Hz
        // becomes 400. Recipes without a body have hz 0 and take ratio 1, which avoids dividing by
        // zero.
        float ratio = d.pitch / (r.hz > 0.0f ? r.hz : d.pitch);
        r.hz = d.pitch;
        r.hz2 *= ratio;
    }
    if (d.decay > 0.0f) {
        // d.decay replaces the body's decay, or the noise's where there is no body, and the other
        // times keep their proportion. A kick with decay 0.56 has ratio 2, so its noise decays in
        // 0.016 s and it lasts 1 s.
        float ratio = d.decay / std::max(r.bodyLevel > 0.0f ? r.bodyDecay : r.noiseDecay, 0.001f);
        r.bodyDecay *= ratio;
        r.noiseDecay *= ratio;
        r.length *= ratio;
    }
    return r;
}

}  // namespace

std::vector<float> DrumKit::hit(const DrumParams& params, std::uint32_t seed) {
    Recipe r = recipeFor(params);
    auto n = static_cast<std::size_t>(r.length * SAMPLE_RATE);
    std::vector<float> out(n, 0.0f);
    Oscillator body(r.bodyWave, seed);
    Oscillator body2(r.bodyWave == Wave::Square ? Wave::Square : Wave::Sine, seed + 1);
    Rng rng(seed);
    Biquad filter;
    filter.set(r.noiseFilter, r.noiseCutoff, r.noiseQ);
    // A cowbell rings through a band-pass that tames its square partials.
    Biquad bodyFilter;
    bodyFilter.set(params.kind == "cowbell" ? FilterType::BandPass : FilterType::None, 900, 0.9f);
    const float burstGap = 0.011f;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float s = 0.0f;
        if (r.bodyLevel > 0.0f) {
            // At t = 0 the exponential is 1, so the pitch starts at hz * drop.
            float hz = r.hz * (1.0f + (r.drop - 1.0f) * std::exp(-t / r.dropTime));
            float b = body.next(hz, 0.5f);
            // Scaling by hz / r.hz lets the second partial follow the pitch drop at a fixed
            // interval. For the doum that is 170 / 85, an octave above.
            if (r.hz2 > 0.0f) b = 0.6f * b + 0.4f * body2.next(r.hz2 * hz / r.hz, 0.5f);
            s += r.bodyLevel * bodyFilter.process(b) * std::exp(-t / r.bodyDecay);
        }
        if (r.noiseLevel > 0.0f) {
            float env = 0.0f;
            // All bursts but the last restart a fast 4 ms decay every 11 ms. A clap with 3 bursts
            // has these at 0 and 11 ms, then the last at 22 ms rings out with noiseDecay.
            if (r.bursts > 1 && t < burstGap * static_cast<float>(r.bursts - 1)) {
                float local = std::fmod(t, burstGap);
                env = std::exp(-local / 0.004f);
            } else {
                float start = burstGap * static_cast<float>(r.bursts - 1);
                env = std::exp(-(t - start) / r.noiseDecay);
            }
            // The noise is filtered before the envelope is applied, so the filter runs on a steady
            // signal and each burst keeps its sharp onset.
            s += r.noiseLevel * filter.process(rng.bipolar()) * env;
        }
        out[i] = s;
    }
    // Starting and ending at zero avoids clicks. The rise takes 35 samples, short enough to keep
    // the attack.
    fadeIn(out, 0, 0.0008f);
    // The fade is at most a fifth of the hit: 16 ms for the 0.08 s rim, 20 ms for the longer kinds
    // at their own length.
    fadeOut(out, std::min(0.02f, r.length * 0.2f));
    return out;
}

}  // namespace synth
