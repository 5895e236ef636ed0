/*
 * Turns a seed into a repeatable series of draws: splitmix fills the four state words, and next()
 * steps them on with each draw.
 */
#include "runtime/Random.h"

namespace rt {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    draws_ = 0;
    std::uint64_t x = seed;
    // Mixing keeps even seed 0 from leaving all four words zero, a state next() could never get
    // out of.
    for (auto& s : s_) s = splitmix(x);
}

void Random::startStream(std::uint64_t stream) {
    // Stream 0 is not the seed's own start, so a stream never replays the menu's draws.
    std::uint64_t x = seed_ ^ ((stream + 1) * 0xD1B54A32D192ED03ull);
    for (auto& s : s_) s = splitmix(x);
}

std::uint64_t Random::next() {
    ++draws_;
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
double Random::uniform() { return double(next() >> 11) * 0x1.0p-53; }

}  // namespace rt
