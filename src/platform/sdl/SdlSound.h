#pragma once
// Sound through SDL_mixer: every sound (music too) is a decoded chunk, so every playing sound is a
// channel whose volume and pan can be tweened. A start offset plays a view of the chunk that
// begins there, so each repeat of a loop starts at the offset as well.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Sound.h"

struct Mix_Chunk;

namespace plat {

class SdlSound : public rt::SoundSystem {
public:
    static constexpr int CHANNELS = 32;

    // Opens the audio device. nullptr (and the reason) when there is none.
    static std::unique_ptr<SdlSound> open(std::string* reason);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool load(const std::string& name, const std::string& path, std::string* reason);

    rt::SoundChannelPtr play(const std::string& name, double startMs, int loops, double volume, double pan) override;
    bool has(const std::string& name) const override { return sounds_.count(name) > 0; }
    double lengthMs(const std::string& name) const override;
    void setGlobalVolume(double v) override;
    double globalVolume() const override { return global_; }
    void update() override;
    // A track loaded from the music folder: the music level applies to it, the effects level to the rest.
    bool isMusic(const std::string& name) const { return lazy_.count(name) > 0; }

    class Channel;

protected:
    void levelsChanged() override;

private:
    SdlSound(int freq, int bytesPerFrame);
    void applyAll();
    void collectFinished();
    void release(int index);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    std::unordered_map<std::string, ChunkPtr> sounds_;
    // Music tracks are tens of megabytes once decoded: they are checked at load, decoded when first
    // played and dropped again after a while unplayed.
    struct LazyTrack {
        std::string path;
        double lengthMs = 0;
        std::uint32_t idleSince = 0;  // SDL ticks; 0 while playing
    };
    std::unordered_map<std::string, LazyTrack> lazy_;
    std::uint32_t lastSweep_ = 0;
    void sweepIdleTracks();
    std::vector<std::shared_ptr<Channel>> active_;  // by mixer channel
    std::vector<std::shared_ptr<Channel>> finished_;
    int freq_, bytesPerFrame_;
    double global_ = 1;
    friend class Channel;
};

}  // namespace plat
