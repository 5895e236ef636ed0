/*
 * Reads a whole sound file into memory and works out its length in milliseconds from a few header
 * fields. probe() chooses the reader by the first four bytes, not by the file extension: Ogg data
 * goes to oggLength(), everything else to wavLength(). A failure comes back as -1 with a short
 * reason written through the pointer, which must not be null.
 */
#include "platform/headless/SoundLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace plat {

namespace {

std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

double wavLength(const std::vector<std::uint8_t>& b, std::string* reason) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        *reason = "not a WAV file";
        return -1;
    }
    std::uint32_t byteRate = 0;
    size_t p = 12;
    while (p + 8 <= b.size()) {
        std::uint32_t size = le32(&b[p + 4]);
        if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 8 + 16 <= b.size()) {
            byteRate = le32(&b[p + 8 + 8]);
        } else if (std::memcmp(&b[p], "data", 4) == 0) {
            // The byte rate must be known by now, so a data chunk that comes before the format
            // chunk ends in the error below.
            if (byteRate == 0) break;
            // A truncated file plays what it holds.
            std::uint64_t avail = std::min<std::uint64_t>(size, b.size() - (p + 8));
            // For example, 88200 bytes at 176400 bytes a second give 500 ms.
            return 1000.0 * double(avail) / byteRate;
        }
        p += 8 + size + (size & 1);
    }
    *reason = "WAV file without a format or data chunk";
    return -1;
}

double oggLength(const std::vector<std::uint8_t>& b, std::string* reason) {
    // First page: the Vorbis identification header carries the sample rate.
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4) != 0) {
        *reason = "not an Ogg file";
        return -1;
    }
    std::uint32_t rate = 0;
    // Byte 26 counts the entries of the page's segment table, which starts at byte 27. With one
    // entry the page's data start at byte 28.
    const std::uint8_t nseg = b[26];
    size_t body = 27 + nseg;
    if (body + 16 <= b.size() && b[body] == 1 && std::memcmp(&b[body + 1], "vorbis", 6) == 0)
        rate = le32(&b[body + 12]);
    if (rate == 0) {
        *reason = "Ogg file without a Vorbis stream";
        return -1;
    }
    // Last page: its granule position is the number of samples of the whole stream.
    for (size_t p = b.size() >= 27 ? b.size() - 27 : 0;; --p) {
        if (std::memcmp(&b[p], "OggS", 4) == 0 && b[p + 4] == 0) {
            std::uint64_t g = 0;
            // The position is stored low byte first in bytes 6 to 13, so the loop starts from the
            // highest.
            for (int i = 7; i >= 0; --i) g = (g << 8) | b[p + 6 + i];
            // All ones marks a page on which no packet ends; the search then goes on to an earlier
            // page.
            if (g != ~std::uint64_t(0)) return 1000.0 * double(g) / rate;
        }
        if (p == 0) break;
    }
    *reason = "Ogg file without a final page";
    return -1;
}

}  // namespace

double SoundLength::probe(const std::string& path, std::string* reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *reason = "cannot read";
        return -1;
    }
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return oggLength(b, reason);
    return wavLength(b, reason);
}

}  // namespace plat
