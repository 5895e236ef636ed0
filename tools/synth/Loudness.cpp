#include "synth/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace synth {

namespace {

constexpr double PI_D = 3.14159265358979323846;
constexpr double SILENT = -1e9;

// The analogue prototypes of BS.1770's two stages, so any sample rate gets its own
// coefficients (the standard prints them for 48 kHz only).
constexpr double SHELF_HZ = 1681.974450955533;
constexpr double SHELF_GAIN_DB = 3.999843853973347;
constexpr double SHELF_Q = 0.7071752369554196;
constexpr double HIGHPASS_HZ = 38.13547087602444;
constexpr double HIGHPASS_Q = 0.5003270373238773;

double blockLoudness(double meanSquare) { return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : SILENT; }

// The K-weighted squares of all channels summed per sample. With `circular` the
// filters hear the loop's end first, so the start rings on from it as a loop would.
std::vector<double> weightedPower(const std::vector<std::vector<float>>& channels, double rate, std::size_t length,
                                  bool circular) {
    std::vector<double> power(length, 0.0);
    const Loudness::Stage stages[2] = {Loudness::shelf(rate), Loudness::highPass(rate)};
    for (const std::vector<float>& ch : channels) {
        double x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
        auto step = [&](double x) {
            for (int s = 0; s < 2; ++s) {
                const Loudness::Stage& k = stages[s];
                double y = k.b[0] * x + k.b[1] * x1[s] + k.b[2] * x2[s] - k.a[1] * y1[s] - k.a[2] * y2[s];
                x2[s] = x1[s];
                x1[s] = x;
                y2[s] = y1[s];
                y1[s] = y;
                x = y;
            }
            return x;
        };
        // The filters forget within a few milliseconds; a second of the end primes them.
        if (circular)
            for (std::size_t i = ch.size() - std::min(ch.size(), static_cast<std::size_t>(rate)); i < ch.size(); ++i)
                step(ch[i]);
        for (std::size_t i = 0; i < length; ++i) {
            double y = step(i < ch.size() ? ch[i] : 0.0);
            power[i] += y * y;
        }
    }
    return power;
}

// Sums of `power` over windows; a loop wraps round, a sound played once does not.
class Windows {
public:
    Windows(const std::vector<double>& power, bool circular) : circular_(circular), prefix_(power.size() + 1, 0.0) {
        for (std::size_t i = 0; i < power.size(); ++i) prefix_[i + 1] = prefix_[i] + power[i];
    }
    std::size_t size() const { return prefix_.size() - 1; }
    double sum(std::size_t from, std::size_t length) const {
        const std::size_t n = size();
        if (!circular_) return prefix_[std::min(n, from + length)] - prefix_[std::min(n, from)];
        double s = static_cast<double>(length / n) * prefix_[n];
        std::size_t rest = length % n;
        std::size_t end = from + rest;
        if (end <= n) return s + prefix_[end] - prefix_[from];
        return s + prefix_[n] - prefix_[from] + prefix_[end - n];
    }

private:
    bool circular_;
    std::vector<double> prefix_;
};

Loudness::Result measure(const std::vector<std::vector<float>>& channels, double rate, bool circular) {
    Loudness::Result r;
    std::size_t frames = 0;
    for (const auto& c : channels) frames = std::max(frames, c.size());
    const auto hop = static_cast<std::size_t>(std::lround(rate / 10.0));
    if (frames == 0 || hop == 0) return r;
    const std::size_t block = 4 * hop, shortTerm = 30 * hop;
    // A sound played once is followed by silence: pad it to a whole block at least.
    std::size_t length = circular ? frames : std::max(frames, block);
    Windows w(weightedPower(channels, rate, length, circular), circular);

    // Blocks start every 100 ms; a loop's last blocks run across the seam.
    std::vector<double> blocks;
    std::size_t starts = circular ? (length + hop - 1) / hop : (length - block) / hop + 1;
    for (std::size_t k = 0; k < starts; ++k) {
        double ms = w.sum(k * hop, block) / static_cast<double>(block);
        blocks.push_back(ms);
        r.momentaryMax = std::max(r.momentaryMax, blockLoudness(ms));
    }
    std::size_t shortLength = circular ? length : std::max(length, shortTerm);
    std::size_t shortStarts = circular ? starts : (shortLength - shortTerm) / hop + 1;
    for (std::size_t k = 0; k < shortStarts; ++k)
        r.shortTermMax =
            std::max(r.shortTermMax, blockLoudness(w.sum(k * hop, shortTerm) / static_cast<double>(shortTerm)));

    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        std::size_t count = 0;
        for (double ms : blocks)
            if (blockLoudness(ms) > threshold) {
                sum += ms;
                ++count;
            }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) return r;
    double relative = blockLoudness(absolute) - 10.0;
    r.integrated = blockLoudness(gatedMean(std::max(-70.0, relative)));
    return r;
}

}  // namespace

Loudness::Stage Loudness::shelf(double rate) {
    double k = std::tan(PI_D * SHELF_HZ / rate);
    double vh = std::pow(10.0, SHELF_GAIN_DB / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / SHELF_Q + k * k;
    return {{(vh + vb * k / SHELF_Q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / SHELF_Q + k * k) / a0},
            {1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / SHELF_Q + k * k) / a0}};
}

Loudness::Stage Loudness::highPass(double rate) {
    double k = std::tan(PI_D * HIGHPASS_HZ / rate);
    double a0 = 1.0 + k / HIGHPASS_Q + k * k;
    return {{1.0, -2.0, 1.0}, {1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / HIGHPASS_Q + k * k) / a0}};
}

Loudness::Result Loudness::once(const std::vector<std::vector<float>>& channels, double rate) {
    return measure(channels, rate, false);
}

Loudness::Result Loudness::loop(const std::vector<std::vector<float>>& channels, double rate) {
    return measure(channels, rate, true);
}

double Loudness::db(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : SILENT; }
double Loudness::gain(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace synth
