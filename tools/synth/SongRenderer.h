#pragma once

#include "synth/Score.h"

#include <vector>

namespace synth {

// Renders a score as a seamless stereo loop: note tails and echoes that run past
// the last bar wrap around onto the first, the master gain is computed around the
// circle, and `head` milliseconds of the loop's end are placed before its start.
class SongRenderer {
public:
    explicit SongRenderer(const Score& score) : score_(score) {}

    // Left and right channels.
    std::vector<std::vector<float>> render() const;

    // Samples in one turn of the loop (whole bars).
    long loopLength() const;

private:
    const Score& score_;
};

}  // namespace synth
