#pragma once
// What a player would hear where a loop joins: its last samples run on into the
// samples the game restarts from. The seam must move as the music itself moves there.
#include <string>
#include <vector>

namespace testsound {

struct Seam {
    float jump = 0;  // |first - last|
    float jumpTypical = 0;  // the signal's own sample-to-sample movement near the seam (99th percentile)
    float slopeMiss = 0;  // how far the first two samples miss the line through the two before each
    float slopeTypical = 0;  // the same miss at every sample near the seam (99th percentile)
    double levelStepDb = 0;  // level of the 400 ms after the seam against the 400 ms before
    double levelStepTypical = 0;  // the largest such step between neighbouring 400 ms inside the loop

    // Empty when the seam is clean, else what breaks there.
    std::string fault() const;
};

// `loop` is one turn as the game repeats it (from its restart point to the end).
Seam seamOf(const std::vector<float>& loop, int rate);

}  // namespace testsound
