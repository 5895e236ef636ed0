/*
 * Converts between per-channel float buffers and 16-bit PCM RIFF/WAVE bytes, putting each
 * little-endian field together by hand so the host's byte order doesn't matter. Reading loads the
 * whole file, walks its chunks in order and returns at the first data chunk, decoding it with the
 * format fields met before it. Writing checks the buffers' shape before it opens the file, then
 * emits a fixed 44-byte header and the samples interleaved frame by frame.
 */
#include "synth/WavFile.h"

#include "synth/Constants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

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

std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned first: as a plain int, a value of 0x80 or more would be
    // shifted into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<std::vector<float>> WavFile::read(const std::string& path, int& rate) {
    rate = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        throw std::runtime_error(path + ": not a RIFF/WAVE file");
    int channels = 0, bits = 0, format = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
        std::uint32_t size = le32(&b[pos + 4]);
        std::size_t body = pos + 8;
        // Checked before either branch looks at the body, so the field and sample reads below stay
        // inside the buffer.
        if (body + size > b.size()) throw std::runtime_error(path + ": chunk '" + id + "' runs past the end");
        if (id == "fmt " && size >= 16) {
            format = le16(&b[body]);
            channels = le16(&b[body + 2]);
            rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
        } else if (id == "data") {
            // The fields start at zero, so a data chunk that comes before any format chunk is
            // refused here too.
            if (format != 1 || bits != 16 || channels < 1) throw std::runtime_error(path + ": not 16-bit PCM");
            if (rate <= 0) throw std::runtime_error(path + ": no sample rate");
            const auto nch = static_cast<std::size_t>(channels);
            // Rounds down, so a partial last frame is dropped: 10 bytes of stereo give 2 frames
            // and the last 2 bytes are ignored.
            const std::size_t frames = size / (2u * nch);
            std::vector<std::vector<float>> out(nch, std::vector<float>(frames));
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < nch; ++c)
                    out[c][i] =
                        static_cast<float>(static_cast<std::int16_t>(le16(&b[body + (i * nch + c) * 2]))) / 32768.0f;
            return out;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte that the size
        // leaves out: a 5-byte body at 20 puts the next header at 26.
        pos = body + size + (size & 1u);
    }
    throw std::runtime_error(path + ": no data chunk");
}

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
    // Counts what follows this field: 4 bytes for the form name, 24 for the format chunk and 8 for
    // the data header. 100 stereo frames make 400 data bytes, so this holds 436 and the file is
    // 444 long.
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
            // Full scale is 32767 both ways, so -1 becomes -32767, and 1 reads back as
            // 32767/32768, just under 1.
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
