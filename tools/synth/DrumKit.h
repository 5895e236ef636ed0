#pragma once

#include "synth/Score.h"

#include <cstdint>
#include <vector>

namespace synth {

// Synthesises one drum hit of a kind (kick, snare, hat, doum, tek, ...) at full velocity.
class DrumKit {
public:
    static std::vector<float> hit(const DrumParams& params, std::uint32_t seed);
};

}  // namespace synth
