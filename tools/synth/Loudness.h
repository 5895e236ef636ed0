#pragma once

#include <vector>

namespace synth {

// Loudness as EBU R128 measures it (ITU-R BS.1770: K-weighting, 400 ms blocks every
// 100 ms, the absolute gate at -70 LUFS and the relative gate 10 LU under the
// ungated level). Channels are summed with weight 1, as for left and right.
class Loudness {
public:
    // One coefficient set of the K-weighting's two stages, a[0] being 1.
    struct Stage {
        double b[3];
        double a[3];
    };
    // The shelving pre-filter and the high-pass of the K-weighting at `rate`.
    static Stage shelf(double rate);
    static Stage highPass(double rate);

    struct Result {
        double integrated = -1e9;  // LUFS; -1e9 when nothing passes the gate
        double momentaryMax = -1e9;  // loudest 400 ms block, ungated
        double shortTermMax = -1e9;  // loudest 3 s window, ungated
    };

    // A sound played once: silence before and after counts as silence, so a sound
    // shorter than a block is measured in a block padded with silence.
    static Result once(const std::vector<std::vector<float>>& channels, double rate);

    // A loop that plays round and round: the filters start from the state the end of
    // the loop leaves them in, and blocks across the seam take their end from the start.
    static Result loop(const std::vector<std::vector<float>>& channels, double rate);

    // dB of a linear gain, and back.
    static double db(double gain);
    static double gain(double db);
};

}  // namespace synth
