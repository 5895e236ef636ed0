/*
 * Plays decoded chunks on SDL_mixer channels and keeps one Channel object per busy mixer channel
 * in active_. load decodes effects at once but only measures music, which play decodes on demand
 * and sweepIdleTracks drops again. play gives a free channel a view into the chunk's samples, so a
 * chunk has to outlive its views. When a channel ends, the mixer callback raises a flag,
 * collectFinished frees the slot and update dispatches SOUND_COMPLETE on the game thread, so
 * listeners hear of it only while update keeps being called. Volume changes reach playing sounds
 * through applyAll.
 */
#include "platform/sdl/SdlSound.h"

#include "platform/services/TraceConsole.h"

#include "platform/headless/SoundLength.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __linux__
#include <dlfcn.h>
#endif

#include <array>
#include <atomic>
#include <algorithm>
#include <climits>
#include <cmath>

namespace plat {

namespace {
// Set on the audio thread when a mixer channel ends; read and cleared by the game thread.
std::array<std::atomic<bool>, SdlSound::CHANNELS> g_channelDone{};
// SDL_mixer forbids calls into itself from this callback, so it does no more than raise the flag;
// collectFinished cleans up later.
void onChannelDone(int ch) {
    if (ch >= 0 && ch < SdlSound::CHANNELS) g_channelDone[size_t(ch)].store(true);
}

// libasound prints every failed lookup of its configuration ("ALSA lib conf.c: ...") to stderr,
// also when a later fallback works. SDL loads it at run time, so it is reached the same way; the
// handle stays open, the handler with it. The open's own result says what the player needs.
#ifdef __linux__
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
void quietAlsa() {
#ifdef __linux__
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // A function-local static runs the lambda once, however often open is called; a machine
    // without the library counts as done too.
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!lib) return true;
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
        if (set) set(ignoreAlsa);
        return true;
    }();
    (void)done;
#endif
}
}  // namespace

void SdlSound::ChunkDeleter::operator()(Mix_Chunk* c) const {
    if (c) Mix_FreeChunk(c);
}

class SdlSound::Channel : public rt::SoundChannel {
public:
    Channel(SdlSound& sys, std::string name, int index, ChunkPtr view, double startMs, double volume, double pan)
        : sys_(&sys),
          view_(std::move(view)),
          index_(index),
          music_(sys.isMusic(name)),
          startMs_(startMs),
          startTicks_(SDL_GetTicks64()) {
        // Moved here and not in the initialiser list, where isMusic still needs the name.
        name_ = std::move(name);
        volume_ = volume;
        pan_ = pan < -1 ? -1 : (pan > 1 ? 1 : pan);
    }
    void stop() override {
        if (index_ < 0) return;
        // Kept in a local because release sets index_ to -1. If active_ held the last reference,
        // release also destroys this object, so no member may be touched after it.
        int i = index_;
        Mix_HaltChannel(i);  // runs the finished callback right here
        // The halt has just raised the flag. Left set, it would make collectFinished end whatever
        // sound takes this channel next and report it complete.
        g_channelDone[size_t(i)].store(false);
        sys_->release(i);
    }
    bool playing() const override { return index_ >= 0; }
    // Wall-clock time since construction plus the start offset: it does not wrap at a loop and
    // goes on counting after the end.
    double position() const override { return startMs_ + double(SDL_GetTicks64() - startTicks_); }
    void apply() override {
        if (index_ < 0) return;
        const double level = music_ ? sys_->musicLevel() : sys_->effectsLevel();
        double v = std::clamp(volume_ * sys_->global_ * level, 0.0, 1.0);
        Mix_Volume(index_, int(std::lround(v * MIX_MAX_VOLUME)));
        // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 leaves
        // both at 255.
        Uint8 left = Uint8(std::lround(255 * (pan_ > 0 ? 1 - pan_ : 1.0)));
        Uint8 right = Uint8(std::lround(255 * (pan_ < 0 ? 1 + pan_ : 1.0)));
        Mix_SetPanning(index_, left, right);
    }
    // From here on stop and apply return at once, so a handle the game still holds no longer
    // reaches sys_ or the mixer.
    void ended() {
        index_ = -1;
        view_.reset();
    }
    int index() const { return index_; }

private:
    SdlSound* sys_;
    ChunkPtr view_;  // the offset view the mixer plays; must outlive the playback
    int index_;
    bool music_;
    double startMs_;
    Uint64 startTicks_;
};

std::unique_ptr<SdlSound> SdlSound::open(std::string* reason) {
    quietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        *reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // 16-bit stereo gives 2 * 2 = 4 bytes per frame.
    int bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(CHANNELS);
    for (auto& f : g_channelDone) f.store(false);
    Mix_ChannelFinished(onChannelDone);
    return std::unique_ptr<SdlSound>(new SdlSound(freq, bytesPerFrame));
}

SdlSound::SdlSound(int freq, int bytesPerFrame)
    : active_(CHANNELS), freq_(freq), bytesPerFrame_(std::max(1, bytesPerFrame)) {
    finished_.reserve(CHANNELS);
}

SdlSound::~SdlSound() {
    // The order matters: the callback goes first so that halting raises no flags, the views go
    // before the chunks they point into, and both are freed before the mixer closes.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& c : active_)
        if (c) c->ended();
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::load(const std::string& name, const std::string& path, std::string* reason) {
    // Entries in lazy_ stay for good, so isMusic still holds after the decoded samples have been
    // dropped.
    if (path.find("/music/") != std::string::npos) {
        double ms = SoundLength::probe(path, reason);
        if (ms < 0) return false;
        lazy_[name] = {path, ms, SDL_GetTicks()};
        return true;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        *reason = std::string("cannot decode sound (") + Mix_GetError() + ")";
        return false;
    }
    sounds_[name] = ChunkPtr(c);
    return true;
}

double SdlSound::lengthMs(const std::string& name) const {
    if (auto l = lazy_.find(name); l != lazy_.end() && !sounds_.count(name)) return l->second.lengthMs;
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return 0;
    // 176400 bytes at 44100 Hz and 4 bytes per frame make 1000 ms.
    return 1000.0 * double(it->second->alen) / (double(freq_) * bytesPerFrame_);
}

void SdlSound::release(int index) {
    if (auto& c = active_[size_t(index)]) {
        c->ended();
        c.reset();
    }
}

void SdlSound::collectFinished() {
    for (int i = 0; i < CHANNELS; ++i) {
        if (!g_channelDone[size_t(i)].exchange(false)) continue;
        // The copy keeps the channel alive while release empties its slot, so that update can
        // still dispatch to it.
        if (auto c = active_[size_t(i)]) {
            release(i);
            finished_.push_back(std::move(c));
        }
    }
}

rt::SoundChannelPtr SdlSound::play(const std::string& name, double startMs, int loops, double volume, double pan) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        auto l = lazy_.find(name);
        if (l == lazy_.end()) return nullptr;
        Mix_Chunk* c = Mix_LoadWAV(l->second.path.c_str());
        if (!c) {
            svc::TraceConsole::report(l->second.path + ": cannot decode sound (" + Mix_GetError() + ")");
            return nullptr;
        }
        it = sounds_.emplace(name, ChunkPtr(c)).first;
    }
    if (auto l = lazy_.find(name); l != lazy_.end()) l->second.idleSince = 0;
    // Frees the slots of sounds that ended since the last update; their completion events still
    // wait for update.
    collectFinished();
    int index = -1;
    for (int i = 0; i < CHANNELS && index < 0; ++i)
        if (!active_[size_t(i)] && !Mix_Playing(i)) index = i;
    if (index < 0) return nullptr;

    const Mix_Chunk& full = *it->second;
    Uint32 offset = 0;
    if (startMs > 0) {
        // Cut to a whole frame, since a view starting inside one would mix up left and right: 100
        // ms at 44100 Hz is 4410 frames, or 17640 bytes at 4 per frame.
        double frames = std::floor(startMs / 1000.0 * freq_);
        double bytes = frames * bytesPerFrame_;
        if (bytes >= double(full.alen)) return nullptr;  // nothing left to play
        offset = Uint32(bytes);
    }
    // Copies no samples: the view points into the full chunk, and freeing it leaves that memory
    // alone.
    ChunkPtr view(Mix_QuickLoad_RAW(full.abuf + offset, full.alen - offset));
    if (!view) return nullptr;
    // The game says "forever" with the largest loop count.
    int repeats = loops >= INT_MAX ? -1 : std::max(1, loops) - 1;
    // Taken before view is moved into the channel, which leaves view empty.
    Mix_Chunk* raw = view.get();
    auto ch = std::make_shared<Channel>(*this, name, index, std::move(view), startMs, volume, pan);
    ch->apply();  // volume and pan before the first sample is mixed
    if (Mix_PlayChannel(index, raw, repeats) < 0) return nullptr;
    active_[size_t(index)] = ch;
    return ch;
}

void SdlSound::setGlobalVolume(double v) {
    global_ = std::clamp(v, 0.0, 1.0);
    applyAll();
}

void SdlSound::levelsChanged() { applyAll(); }

void SdlSound::applyAll() {
    for (auto& c : active_)
        if (c) c->apply();
}

void SdlSound::sweepIdleTracks() {
    const std::uint32_t now = SDL_GetTicks();
    if (now - lastSweep_ < 1000) return;
    lastSweep_ = now;
    // The first sweep that finds a decoded track idle stamps it, and one more than 10 s later
    // drops its samples. A channel in active_ with that name prevents this, because its view still
    // points into them.
    for (auto& [name, track] : lazy_) {
        if (!sounds_.count(name)) continue;
        bool inUse = false;
        for (auto& ch : active_) inUse |= ch && ch->soundName() == name;
        if (inUse) {
            track.idleSince = 0;
        } else if (track.idleSince == 0) {
            track.idleSince = now;
        } else if (now - track.idleSince > 10000) {
            sounds_.erase(name);  // no channel plays from it any more
        }
    }
}

void SdlSound::update() {
    collectFinished();
    sweepIdleTracks();
    if (finished_.empty()) return;
    // Listeners may start new sounds; they land in active_, not in this list.
    auto done = std::move(finished_);
    finished_.clear();
    for (auto& c : done) {
        rt::Event e(rt::ev::SOUND_COMPLETE);
        c->dispatchEvent(e);
    }
    // A listener that called play may have added newly ended channels through collectFinished.
    // Those stay for the next update; the old buffer is taken back only if there are none.
    if (finished_.empty()) {
        done.clear();
        finished_.swap(done);  // keep the capacity
    }
}

}  // namespace plat
