#pragma once

#include <vector>

namespace synth {

// Feedback delay with darkening repeats. In circular mode the buffer is treated
// as one turn of a loop: repeats from the end come back in at the start, so a
// looped track carries its echo across the seam.
class Echo {
public:
    Echo(float delaySeconds, float feedback, float damping = 5000.0f);

    // The wet signal only (the caller mixes and pans it).
    std::vector<float> wet(const std::vector<float>& in, bool circular) const;
    // Seconds until the repeats have died away below -60 dB.
    float tail() const;

private:
    long delay_;
    float feedback_;
    float damping_;
};

}  // namespace synth
