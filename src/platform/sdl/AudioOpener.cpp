#include "platform/sdl/AudioOpener.h"

#include <SDL.h>

namespace plat {

#ifdef __EMSCRIPTEN__
// A browser build has no threads; opening a Web Audio context is quick anyway.
AudioOpener::AudioOpener() { sound_ = SdlSound::open(&reason_); }
#else
AudioOpener::AudioOpener()
    : worker_([this] {
          sound_ = SdlSound::open(&reason_);
          // SDL keeps a thread's error text in thread-local storage that outlives the thread
          // unless the thread gives it back.
          SDL_TLSCleanup();
      }) {}
#endif

AudioOpener::~AudioOpener() {
    if (worker_.joinable()) worker_.join();
}

std::unique_ptr<SdlSound> AudioOpener::take(std::string* reason) {
    if (worker_.joinable()) worker_.join();
    if (!sound_ && reason) *reason = reason_;
    return std::move(sound_);
}

}  // namespace plat
