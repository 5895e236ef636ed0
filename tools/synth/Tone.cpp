/*
 * Synthesises a note sample by sample and adds it into the caller's buffer. Setup builds the
 * oscillators and works out constants; the loop then applies pitch movement, oscillators, sub and
 * noise, filter, drive and envelope in that order. Tone holds a reference to its ToneParams, which
 * must outlive it, and per-note state lives inside render, so one Tone can play many notes.
 */
#include "synth/Tone.h"

#include "synth/Constants.h"
#include "synth/Envelope.h"
#include "synth/Rng.h"

#include <algorithm>
#include <cmath>

namespace synth {

float Tone::length(float gate) const {
    Envelope env(p_.attack, p_.decay, p_.sustain, p_.release);
    return env.end(gate);
}

void Tone::render(std::vector<float>& out, long start, float gate, const std::vector<float>& hz, float velocity,
                  std::uint32_t seed) const {
    if (hz.empty() || start < 0) return;
    Envelope env(p_.attack, p_.decay, p_.sustain, p_.release);
    float total = env.end(gate);
    long count = static_cast<long>(std::ceil(total * SAMPLE_RATE)) + 1;
    if (static_cast<long>(out.size()) < start + count) out.resize(static_cast<std::size_t>(start + count), 0.0f);

    bool arpeggio = p_.arp > 0.0f && hz.size() > 1;
    std::size_t voices = arpeggio ? 1 : hz.size();
    bool unison = p_.detune != 0.0f;
    std::vector<Oscillator> osc;
    std::vector<Oscillator> osc2;
    Rng phases(seed);
    for (std::size_t v = 0; v < voices; ++v) {
        osc.emplace_back(p_.wave, seed + static_cast<std::uint32_t>(v) * 7919u);
        osc.back().setPhase(p_.wave == Wave::Sine ? 0.0f : phases.uniform());
        if (unison) {
            osc2.emplace_back(p_.wave, seed + 104729u + static_cast<std::uint32_t>(v));
            osc2.back().setPhase(phases.uniform());
        }
    }
    Oscillator subOsc(Wave::Sine, seed);
    Rng noise(seed ^ 0xA5A5A5u);
    Biquad filter;
    float cutoffEnd = std::isnan(p_.cutoffEnd) ? p_.cutoff : p_.cutoffEnd;
    float dutyEnd = std::isnan(p_.dutyEnd) ? p_.duty : p_.dutyEnd;
    // The floor keeps the division in the loop from being by zero when the gate is 0.
    float slideTime = p_.slideTime > 0.0f ? p_.slideTime : std::max(gate, 0.001f);
    // Dividing by 200 turns cents into semitones and halves them, so a chord's paired oscillators
    // sit either side of the pitch: 10 cents gives 5 up and 5 down.
    float detuneRatio = semitoneRatio(p_.detune / 200.0f);
    float driveK = 1.0f + p_.drive * 12.0f;
    // Dividing by tanh(driveK) lets an input of 1 come out as 1 at any positive drive.
    float driveNorm = p_.drive > 0.0f ? 1.0f / std::tanh(driveK) : 1.0f;
    // Four notes are scaled by 0.5 each, so a chord gains less level than a plain sum would.
    float chordNorm = 1.0f / std::sqrt(static_cast<float>(voices));
    float amp = p_.gain * velocity * chordNorm;

    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / SAMPLE_RATE;
        float e = env.level(t, gate);
        // Runs at sample 0 and then once in 32, which sets the filter before its first use and
        // spares a power per sample.
        if ((i & 31) == 0 && p_.filter != FilterType::None) {
            float x = std::min(t / std::max(total, 0.001f), 1.0f);
            // Moves by ratio: from 4000 to 1000, the halfway point is 2000.
            float fc = p_.cutoff * std::pow(cutoffEnd / p_.cutoff, x);
            filter.set(p_.filter, fc, p_.q);
        }
        float semis = p_.slide * std::min(t / slideTime, 1.0f);
        if (p_.vibratoDepth > 0.0f) {
            float fade = p_.vibratoDelay > 0.0f ? std::clamp((t - p_.vibratoDelay) / 0.15f, 0.0f, 1.0f) : 1.0f;
            semis += fade * p_.vibratoDepth * std::sin(2.0f * PI * p_.vibratoRate * t);
        }
        float ratio = semitoneRatio(semis);
        float xDuty = std::min(t / std::max(gate, 0.001f), 1.0f);
        float duty = p_.duty + (dutyEnd - p_.duty) * xDuty;
        if (p_.pwmDepth > 0.0f) duty += p_.pwmDepth * std::sin(2.0f * PI * p_.pwmRate * t);

        float s = 0.0f;
        if (arpeggio) {
            // With 0.05 s a step and three notes, t = 0.17 gives step 3, which wraps to the first
            // note.
            std::size_t step = static_cast<std::size_t>(t / p_.arp) % hz.size();
            s = osc[0].next(hz[step] * ratio, duty);
            if (unison) s = 0.5f * (s + osc2[0].next(hz[step] * ratio * detuneRatio, duty));
        } else {
            for (std::size_t v = 0; v < voices; ++v) {
                float f = hz[v] * ratio;
                float a = osc[v].next(unison ? f / detuneRatio : f, duty);
                if (unison) a = 0.5f * (a + osc2[v].next(f * detuneRatio, duty));
                s += a;
            }
        }
        if (p_.sub > 0.0f) s += p_.sub * subOsc.next(hz[0] * ratio * 0.5f, 0.5f);
        if (p_.noise > 0.0f) s += p_.noise * noise.bipolar();
        s = filter.process(s);
        // The envelope is applied after this, so the amount of saturation doesn't drop as the note
        // fades.
        if (p_.drive > 0.0f) s = std::tanh(s * driveK) * driveNorm;
        out[static_cast<std::size_t>(start + i)] += s * e * amp;
    }
}

}  // namespace synth
