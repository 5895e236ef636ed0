#include "platform/sdl/PlatformBase.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <iterator>

#include "platform/headless/SoundLength.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"

namespace plat {

PlatformBase::~PlatformBase() { tearDown(); }

bool PlatformBase::setUp(SDL_Renderer* r, std::unique_ptr<AudioOpener> audio, std::string* error) {
#if defined(__GLIBC__)
    // Pictures, textures and decoded sounds are big blocks that come and go with each level. glibc
    // would raise its mmap threshold after the first of them is freed and carve the next ones out
    // of the heap, where the holes they leave are never given back: memory would only grow.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font renderer (") + TTF_GetError() + ")";
        return false;
    }
    ttf_ = true;
    renderer_ = std::make_unique<Renderer>(r, WIDTH, HEIGHT);

    rt::Runtime& rtm = rt::Runtime::get();
    auto text = std::make_unique<SdlTextEngine>();
    text_ = text.get();
    rtm.setTextEngine(std::move(text));
    // Nothing can play before the first sound is loaded, so the silent system is only a holder of
    // the global volume until then.
    audio_ = std::move(audio);
    auto null = std::make_unique<rt::NullSoundSystem>();
    sound_ = null.get();
    rtm.setSound(std::move(null));
    Renderer* rend = renderer_.get();
    rtm.drawToBitmap = [rend](rt::DisplayObject& o, rt::BitmapData& b) { rend->drawToBitmap(o, b); };

    loader_.setFontSink([](const AssetLoader::Entry& e, std::string* reason) {
        auto* eng = dynamic_cast<SdlTextEngine*>(&rt::Runtime::get().textEngine());
        if (!eng) return true;
        std::ifstream in(e.path, std::ios::binary);
        if (!in) {
            *reason = "cannot read";
            return false;
        }
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return eng->addFontFile(e.name, std::move(bytes), reason);
    });
    loader_.setSoundSink([this](const AssetLoader::Entry& e, std::string* reason) {
        if (audio_) takeAudio();
        SdlSound* sdl = sdlSound_;
        rt::SoundSystem& sys = rt::Runtime::get().sound();
        if (sdl && &sys == sdl) return sdl->load(e.name, e.path, reason);
        if (auto* silent = dynamic_cast<rt::NullSoundSystem*>(&sys)) {
            double ms = SoundLength::probe(e.path, reason);
            if (ms < 0) return false;
            silent->define(e.name, ms);
        }
        return true;
    });
    return loader_.open(opts_.assetDir, error);
}

void PlatformBase::takeAudio() {
    std::string why;
    std::unique_ptr<SdlSound> sound = audio_->take(&why);
    audio_.reset();
    rt::Runtime& rtm = rt::Runtime::get();
    if (!sound) {
        // The one line a player without a sound device sees.
        svc::TraceConsole::report("tezrin: no sound device; playing silently" + (why.empty() ? "" : " (" + why + ")"));
        return;
    }
    if (&rtm.sound() != sound_) return;  // someone else's sound system took over meanwhile
    sound->setGlobalVolume(rtm.sound().globalVolume());
    sound->setPlayerLevels(rtm.sound().musicLevel(), rtm.sound().effectsLevel());
    sdlSound_ = sound.get();
    sound_ = sound.get();
    rtm.setSound(std::move(sound));
}

void PlatformBase::tearDown() {
    audio_.reset();  // waits for an open still under way
    rt::Runtime& rtm = rt::Runtime::get();
    // Hand the runtime back objects that need no SDL, so nothing of ours outlives SDL.
    if (text_ && &rtm.textEngine() == text_) rtm.setTextEngine(std::make_unique<rt::FallbackTextEngine>());
    if (sound_ && &rtm.sound() == sound_) rtm.setSound(std::make_unique<rt::NullSoundSystem>());
    text_ = nullptr;
    sound_ = nullptr;
    sdlSound_ = nullptr;
    if (renderer_) rtm.drawToBitmap = nullptr;
    renderer_.reset();
    if (ttf_) TTF_Quit();
    ttf_ = false;
}

void PlatformBase::render() {
    if (!renderer_) return;
    Uint64 t0 = SDL_GetPerformanceCounter();
    renderer_->render(rt::Runtime::get().stage());
    lastRenderMs_ = double(SDL_GetPerformanceCounter() - t0) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

namespace {
// The PNG is made in memory first: SDL_image does not report a failed write (a full disk), so
// the file is written here where every error is seen.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
}  // namespace

bool PlatformBase::savePng(SDL_Surface* s, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write screenshot " + path + " (" + why + ")";
        return false;
    };
    if (!s) return fail("no frame");
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return fail(SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->write = appendToString;
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    if (IMG_SavePNG_RW(s, rw, 1) != 0 || png.empty()) return fail(IMG_GetError());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(std::strerror(errno));
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    int why = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) return fail(std::strerror(why ? why : EIO));
    return true;
}

}  // namespace plat
