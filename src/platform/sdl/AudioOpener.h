#pragma once
// Opens the audio device on a thread of its own, so that a slow or missing device costs the first
// frame nothing (a failed ALSA open alone takes ~100 ms, most of it joining SDL's hot-plug thread).
// The result is taken when the first sound is loaded; by then pictures have been loading a while.
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/SdlSound.h"

namespace plat {

class AudioOpener {
public:
    AudioOpener();
    ~AudioOpener();
    AudioOpener(const AudioOpener&) = delete;
    AudioOpener& operator=(const AudioOpener&) = delete;

    // Waits for the open to finish. The sound system, or nullptr and the reason.
    std::unique_ptr<SdlSound> take(std::string* reason);

private:
    std::thread worker_;
    std::unique_ptr<SdlSound> sound_;
    std::string reason_;
};

}  // namespace plat
