#pragma once
// The playing time of a sound file read from its headers, without decoding it: WAV from the
// format and data chunk sizes, Ogg Vorbis from the sample rate and the last page's granule position.
#include <string>

namespace plat {

class SoundLength {
public:
    // Milliseconds, or a negative value with the reason filled in.
    static double probe(const std::string& path, std::string* reason);
};

}  // namespace plat
