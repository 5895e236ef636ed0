/*
 * Renders a score to stereo by giving every voice a mono bus, filling the buses from the tracks
 * and mixing them down. Pitched notes are synthesised one by one through Tone, while drum hits are
 * copied from variants made up front. Placing notes may grow a bus past the loop, so it is folded
 * back before panning and echo. Compression, clipping and the loudness gain then act on the mix in
 * that order, since each changes the level the next one sees. A silent mix, or one over its peak
 * ceiling, throws.
 */
#include "synth/SongRenderer.h"

#include "synth/BufferOps.h"
#include "synth/Constants.h"
#include "synth/DrumKit.h"
#include "synth/Echo.h"
#include "synth/Loudness.h"
#include "synth/Mix.h"
#include "synth/Tone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace synth {

namespace {

// A tempo of 120 with 4 steps to the beat gives 60 / 120 / 4 = 0.125 s a step. The result stays
// fractional, and rounding waits until a position is known.
double samplesPerStep(const Score& s) { return 60.0 / s.tempo / s.steps * SAMPLE_RATE; }

}  // namespace

long SongRenderer::loopLength() const {
    // Rounded once for the whole length, so no per-step rounding error builds up over the bars.
    return std::lround(static_cast<double>(score_.bars()) * score_.stepsPerBar() * samplesPerStep(score_));
}

std::vector<std::vector<float>> SongRenderer::render() const {
    const Score& s = score_;
    const long loop = loopLength();
    const double sps = samplesPerStep(s);
    const float stepSeconds = static_cast<float>(sps / SAMPLE_RATE);

    std::map<std::string, std::vector<float>> buses;
    std::map<std::string, std::vector<std::vector<float>>> drumHits;  // a few variants per drum
    for (const Voice& v : s.voices) {
        buses[v.name] = std::vector<float>(static_cast<std::size_t>(loop), 0.0f);
        if (v.drum)
            for (std::uint32_t k = 0; k < 4; ++k)
                drumHits[v.name].push_back(DrumKit::hit(v.drumParams, 17u + k * 131u));
    }

    std::uint32_t seed = 1;
    std::map<std::string, std::uint32_t> roundRobin;
    for (const Track& t : s.tracks) {
        for (const Placement& place : t.items) {
            // A negative index marks a placement with nothing to play.
            if (place.pattern < 0) continue;
            const Pattern& p = s.patterns[static_cast<std::size_t>(place.pattern)];
            for (const NoteEvent& n : p.notes) {
                long step = static_cast<long>(place.bar) * s.stepsPerBar() + n.step;
                double at = static_cast<double>(step) * sps;
                // Odd steps are played late: with a swing of 0.1, step 3 lands at 3.1 steps.
                if (step % 2 == 1) at += s.swing * sps;
                long start = static_cast<long>(std::lround(at));
                if (p.beat) {
                    const Voice* v = s.voice(n.drum);
                    auto& hits = drumHits[n.drum];
                    // The counter is shared by the tracks that play this drum and cycles through
                    // its variants in the order hits are processed: 0, 1, 2, 3, 0.
                    const std::vector<float>& hit = hits[roundRobin[n.drum]++ % hits.size()];
                    auto& bus = buses[n.drum];
                    if (bus.size() < static_cast<std::size_t>(start) + hit.size())
                        bus.resize(static_cast<std::size_t>(start) + hit.size(), 0.0f);
                    float g = n.velocity * v->tone.gain;
                    for (std::size_t i = 0; i < hit.size(); ++i) bus[static_cast<std::size_t>(start) + i] += hit[i] * g;
                    continue;
                }
                const Voice* v = s.voice(t.voice);
                std::vector<float> hz;
                for (int m : n.midi) hz.push_back(midiToHz(static_cast<float>(m + place.transpose + v->transpose)));
                float gate = static_cast<float>(n.length) * stepSeconds * v->gate;
                Tone(v->tone).render(buses[t.voice], start, gate, hz, n.velocity, seed++ * 2654435761u);
            }
        }
    }

    std::vector<float> left(static_cast<std::size_t>(loop), 0.0f);
    std::vector<float> right(static_cast<std::size_t>(loop), 0.0f);
    auto addPanned = [&](const std::vector<float>& bus, float pan) {
        // Maps pan from -1..1 to an angle of 0..90 degrees, so the squared gains have a constant
        // sum. The factor of root two lets a centred voice pass at 1.0 on both sides; hard left
        // gives about 1.414 and 0.
        float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * PI;
        float gl = std::cos(a) * 1.41421356f;
        float gr = std::sin(a) * 1.41421356f;
        for (std::size_t i = 0; i < bus.size(); ++i) {
            left[i] += bus[i] * gl;
            right[i] += bus[i] * gr;
        }
    };
    for (const Voice& v : s.voices) {
        std::vector<float>& bus = buses[v.name];
        // addPanned indexes left and right by the bus's length, so tails beyond the loop have to
        // be folded in first.
        foldLoop(bus, loop);
        addPanned(bus, v.pan);
        if (v.echoMix > 0.0f && v.echoSteps > 0.0f) {
            Echo echo(v.echoSteps * stepSeconds, v.echoFeedback, 4500.0f);
            std::vector<float> wet = echo.wet(bus, true);
            scaleTo(wet, v.echoMix);
            // Repeats sit on the other side for width.
            addPanned(wet, v.pan == 0.0f ? 0.0f : -v.pan);
        }
    }

    if (s.compressDb < 0.0f && s.compressRatio > 1.0f)
        compress(left, right, s.compressDb, s.compressRatio, 0.004f, 0.12f, true);
    if (s.drive > 0.0f) {
        // Both channels are divided by one shared peak, which gives the drive the same input level
        // for a quiet or a loud mix and keeps the stereo balance.
        float pk = std::max(peakOf(left), peakOf(right));
        if (pk > 0.0f) {
            scaleTo(left, 1.0f / pk);
            scaleTo(right, 1.0f / pk);
        }
        softClip(left, s.drive);
        softClip(right, s.drive);
    }
    // Placed at the music's loudness as the player hears it; the peak that leaves
    // is the score's business, so a track too dynamic for its volume stops the build.
    double heard = mix::musicLoudness({left, right}, s.volume);
    if (heard < -200.0) throw std::runtime_error(s.title + ": the track is silent");
    auto g = static_cast<float>(Loudness::gain(mix::MUSIC_LUFS - heard));
    scaleTo(left, g);
    scaleTo(right, g);
    float pk = std::max(peakOf(left), peakOf(right));
    if (pk > s.peak) {
        char what[200];
        std::snprintf(what, sizeof what,
                      "%s: at %.1f LUFS (played at %.2f) it peaks at %.3f, above its ceiling %.3f: compress it harder",
                      s.title.c_str(), mix::MUSIC_LUFS, static_cast<double>(s.volume), static_cast<double>(pk),
                      static_cast<double>(s.peak));
        throw std::runtime_error(what);
    }

    long head = std::lround(s.headMs / 1000.0 * SAMPLE_RATE);
    // The head is copied from the loop's end, so it can't be longer than the loop. With 1000
    // samples and a head of 50, each channel holds samples 950 to 999, then 0 to 999.
    head = std::clamp(head, 0L, loop);
    std::vector<std::vector<float>> out(2);
    for (int c = 0; c < 2; ++c) {
        const std::vector<float>& src = c == 0 ? left : right;
        out[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(loop + head));
        out[static_cast<std::size_t>(c)].insert(out[static_cast<std::size_t>(c)].end(), src.end() - head, src.end());
        out[static_cast<std::size_t>(c)].insert(out[static_cast<std::size_t>(c)].end(), src.begin(), src.end());
    }
    return out;
}

}  // namespace synth
