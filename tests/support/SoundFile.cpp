/*
 * Turns a sound file into one float buffer per channel plus a sample rate. The file extension
 * picks the route: .wav files are parsed here from their raw bytes, and other paths are handed to
 * SDL_mixer. Both routes report a failed decode through the error text of the returned value, so a
 * caller must look at that before it uses the channels.
 */
#include "support/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsound {

namespace {

// The top byte is widened to unsigned before its shift, as a byte of 128 or more would otherwise
// reach the sign bit of an int.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

Decoded decodeWav(const std::string& path) {
    Decoded d;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened leaves the buffer empty and ends here too.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        d.error = "not a RIFF/WAVE file";
        return d;
    }
    int channels = 0, bits = 0, format = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos) + 4);
        std::uint32_t size = le32(&b[pos + 4]);
        std::size_t body = pos + 8;
        if (body + size > b.size()) {
            d.error = "chunk '" + id + "' runs past the end";
            return d;
        }
        if (id == "fmt " && size >= 16) {
            format = le16(&b[body]);
            channels = le16(&b[body + 2]);
            d.rate = static_cast<int>(le32(&b[body + 4]));
            bits = le16(&b[body + 14]);
        } else if (id == "data") {
            // A data chunk that comes before the format chunk is also refused, since format is
            // still 0.
            if (format != 1 || bits != 16 || channels < 1) {
                d.error = "expected 16-bit PCM";
                return d;
            }
            const auto n = static_cast<std::size_t>(channels);
            const std::size_t frames = size / (2u * n);
            d.channels.assign(n, std::vector<float>(frames));
            // Samples are interleaved: in stereo, frame 3 of the second channel starts at byte (3
            // * 2 + 1) * 2 = 14 of the body.
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < n; ++c)
                    d.channels[c][i] =
                        static_cast<float>(static_cast<std::int16_t>(le16(&b[body + (i * n + c) * 2]))) / 32768.0f;
            return d;
        }
        // An odd chunk is followed by a pad byte that its size leaves out: a 5-byte body at 20
        // puts the next header at 26.
        pos = body + size + (size & 1u);
    }
    d.error = "no data chunk";
    return d;
}

// Ogg files go through SDL_mixer, which decodes them whole into a chunk. The
// mixer is opened just for the load, so tests elsewhere may open and close it freely.
Decoded decodeOgg(const std::string& path) {
    Decoded d;
    // The final 0 keeps a driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        d.error = std::string("audio could not be opened: ") + SDL_GetError();
        return d;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        d.error = Mix_GetError();
    } else {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The mixer converts while loading, so the rate and channel count are those of the opened
        // device, not of the file.
        Mix_QuerySpec(&freq, &format, &channels);
        d.rate = freq;
        if (format != AUDIO_S16SYS || channels < 1) {
            d.error = "unexpected mixer format";
        } else {
            const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
            const auto n = static_cast<std::size_t>(channels);
            const std::size_t frames = chunk->alen / (2u * n);
            d.channels.assign(n, std::vector<float>(frames));
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < n; ++c) d.channels[c][i] = static_cast<float>(s[i * n + c]) / 32768.0f;
        }
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return d;
}

}  // namespace

Decoded decode(const std::string& path) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".wav") return decodeWav(path);
    return decodeOgg(path);
}

}  // namespace testsound
