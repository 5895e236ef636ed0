#pragma once
// The one seeded random source (xoshiro256**) behind every random draw of the game.
#include <cstdint>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    // Restarts the draws as stream `stream` of the seed, whatever was drawn before: each level
    // draws from its own stream, so it plays the same from the map after other levels as when
    // started alone, and a replay of one level stays good inside a longer run.
    void startStream(std::uint64_t stream);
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
