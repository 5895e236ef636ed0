#include "support/LoopSeam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace testsound {

namespace {

float percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

double rmsDb(const std::vector<float>& x, long from, long n) {
    const long size = static_cast<long>(x.size());
    double sum = 0;
    for (long i = 0; i < n; ++i) {
        double v = x[static_cast<std::size_t>(((from + i) % size + size) % size)];
        sum += v * v;
    }
    return 10.0 * std::log10(std::max(sum / static_cast<double>(n), 1e-12));
}

}  // namespace

Seam seamOf(const std::vector<float>& loop, int rate) {
    Seam s;
    const long n = static_cast<long>(loop.size());
    const long window = rate / 100;  // 10 ms
    if (n < 4 * window) return s;
    auto at = [&](long i) { return loop[static_cast<std::size_t>((i % n + n) % n)]; };

    // Sample by sample, 20 ms either side, the seam being between -1 and 0. A break in
    // the wave's slope shows in the first or the second sample after the seam.
    std::vector<float> moves, misses;
    for (long i = -2 * window; i < 2 * window; ++i) {
        if (i != -1) moves.push_back(std::fabs(at(i + 1) - at(i)));
        if (i != -1 && i != 0) misses.push_back(std::fabs(at(i + 1) - (2.0f * at(i) - at(i - 1))));
    }
    s.jump = std::fabs(at(0) - at(-1));
    s.jumpTypical = percentile(moves, 0.99);
    s.slopeMiss = std::max(std::fabs(at(0) - (2.0f * at(-1) - at(-2))), std::fabs(at(1) - (2.0f * at(0) - at(-1))));
    s.slopeTypical = percentile(misses, 0.99);

    // The level a listener follows, 400 ms at a time: the seam may step no more than
    // the music steps anywhere inside the loop. Silence counts as -80 dB.
    const long block = 40 * window;
    auto level = [&](long from) { return std::max(-80.0, rmsDb(loop, from, block)); };
    s.levelStepTypical = 0;
    for (long b = block; b + block <= n; b += block)
        s.levelStepTypical = std::max(s.levelStepTypical, std::fabs(level(b) - level(b - block)));
    s.levelStepDb = std::fabs(level(0) - level(n - block));
    return s;
}

std::string Seam::fault() const {
    char b[200];
    if (jump > 2.0f * jumpTypical + 0.002f) {
        std::snprintf(b, sizeof b, "the seam jumps %.4f against a typical %.4f", jump, jumpTypical);
        return b;
    }
    if (slopeMiss > 3.0f * slopeTypical + 0.002f) {
        std::snprintf(b, sizeof b, "the wave's slope breaks at the seam: %.4f against a typical %.4f", slopeMiss,
                      slopeTypical);
        return b;
    }
    if (levelStepDb > std::max(levelStepTypical, 1.0) + 1.0) {
        std::snprintf(b, sizeof b, "the level steps %.1f dB at the seam, at most %.1f dB inside the loop", levelStepDb,
                      levelStepTypical);
        return b;
    }
    return "";
}

}  // namespace testsound
