#pragma once

#include <string>
#include <vector>

namespace synth {

// 16-bit PCM WAV at the synth's sample rate.
class WavFile {
public:
    // `channels` holds one buffer per channel, all the same length; samples are
    // clamped to [-1, 1]. Throws std::runtime_error naming the file on failure.
    static void write(const std::string& path, const std::vector<std::vector<float>>& channels);

    // Reads a 16-bit PCM WAV back as one buffer per channel in [-1, 1]; the rate goes to
    // `rate`. Throws std::runtime_error naming the file and what is wrong with it.
    static std::vector<std::vector<float>> read(const std::string& path, int& rate);
};

}  // namespace synth
