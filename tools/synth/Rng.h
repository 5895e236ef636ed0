#pragma once

#include <cstdint>

namespace synth {

// Small deterministic generator so that every render is the same byte for byte.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        if (state_ == 0) state_ = 1;
    }
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    // Uniform in [-1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
};

}  // namespace synth
