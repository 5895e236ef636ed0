#pragma once
// The one seeded random source (xoshiro256**) behind every random draw of the game.
#include <cstdint>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // Uniform in [0, 1).
    double uniform();
    std::uint64_t next();
    std::uint64_t draws() const { return draws_; }

private:
    std::uint64_t s_[4];
    std::uint64_t seed_ = 1;
    std::uint64_t draws_ = 0;
};

}  // namespace rt
