#pragma once

#include "synth/ToneParams.h"

#include <cstdint>
#include <vector>

namespace synth {

// Renders single notes of a ToneParams into a mono float buffer (added in).
class Tone {
public:
    explicit Tone(const ToneParams& params) : p_(params) {}

    // Adds one note starting at sample `start`. `hz` holds one frequency, or several
    // for a chord (played together, or as an arpeggio when `arp` is set). The gate
    // closes after `gate` seconds; the release follows. The buffer grows as needed.
    void render(std::vector<float>& out, long start, float gate, const std::vector<float>& hz, float velocity,
                std::uint32_t seed) const;

    // Seconds the note lasts after its start, release included.
    float length(float gate) const;

private:
    const ToneParams& p_;
};

}  // namespace synth
