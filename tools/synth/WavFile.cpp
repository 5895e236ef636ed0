#include "synth/WavFile.h"

#include "synth/Constants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}

}  // namespace

void WavFile::write(const std::string& path, const std::vector<std::vector<float>>& channels) {
    if (channels.empty()) throw std::runtime_error(path + ": nothing to write");
    const std::size_t frames = channels[0].size();
    for (const auto& c : channels)
        if (c.size() != frames) throw std::runtime_error(path + ": channels differ in length");
    const auto nch = static_cast<std::uint16_t>(channels.size());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * nch * 2);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path + ": cannot open for writing");
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);
    put16(out, nch);
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * nch * 2u);
    put16(out, static_cast<std::uint16_t>(nch * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    std::vector<char> bytes(dataBytes);
    std::size_t k = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        for (const auto& c : channels) {
            float s = std::clamp(c[i], -1.0f, 1.0f);
            auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
            auto u = static_cast<std::uint16_t>(v);
            bytes[k++] = static_cast<char>(u & 0xFF);
            bytes[k++] = static_cast<char>(u >> 8);
        }
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path + ": write failed");
}

}  // namespace synth
