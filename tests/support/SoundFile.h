#pragma once
// Built sound files decoded for the asset tests: WAV read directly, Ogg Vorbis through
// SDL_mixer, as the game loads them. One buffer per channel, as floats in [-1, 1].
#include <string>
#include <vector>

namespace testsound {

struct Decoded {
    std::vector<std::vector<float>> channels;
    int rate = 0;
    std::string error;  // empty when decoded

    const std::vector<float>& first() const {
        static const std::vector<float> none;
        return channels.empty() ? none : channels[0];
    }
};

Decoded decode(const std::string& path);

}  // namespace testsound
