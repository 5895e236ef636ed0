#pragma once
// The sound interface the game plays through. The SDL layer mixes real audio; the null layer keeps
// channels and their volumes so that fades and rules behave the same in headless runs.
#include <memory>
#include <string>

#include "runtime/EventDispatcher.h"
#include "runtime/Tweenable.h"

namespace rt {

class SoundChannel : public EventDispatcher, public Tweenable, public std::enable_shared_from_this<SoundChannel> {
public:
    double volume() const { return volume_; }
    double pan() const { return pan_; }
    void setVolume(double v) {
        volume_ = v;
        apply();
    }
    // Pan beyond ±1 is limited to ±1.
    void setPan(double p) {
        pan_ = p < -1 ? -1 : (p > 1 ? 1 : p);
        apply();
    }
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    virtual double position() const = 0;  // ms into the sound
    const std::string& soundName() const { return name_; }

    double tweenGet(Prop p) const override { return p == Prop::Pan ? pan_ : volume_; }
    void tweenSet(Prop p, double v) override {
        if (p == Prop::Pan)
            setPan(v);
        else if (p == Prop::Volume)
            setVolume(v);
    }

protected:
    virtual void apply() = 0;
    std::string name_;
    double volume_ = 1, pan_ = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // Plays a loaded sound from startMs into it, `loops` times in all (at least once). Returns none
    // when no channel is free or the sound is unknown.
    virtual SoundChannelPtr play(const std::string& name, double startMs = 0, int loops = 1, double volume = 1,
                                 double pan = 0) = 0;
    virtual bool has(const std::string& name) const = 0;
    virtual double lengthMs(const std::string& name) const = 0;
    virtual void setGlobalVolume(double v) = 0;
    virtual double globalVolume() const = 0;
    // Called once per frame: channels that finished send "soundComplete".
    virtual void update() {}

    // The player's own levels (0 to 1) for music tracks and for every other sound, chosen on the
    // options screen. They scale what is heard on top of the game's own volumes and fades, which
    // keep their values, so no rule of the game sees them.
    void setPlayerLevels(double music, double effects) {
        music_ = music < 0 ? 0 : (music > 1 ? 1 : music);
        effects_ = effects < 0 ? 0 : (effects > 1 ? 1 : effects);
        levelsChanged();
    }
    double musicLevel() const { return music_; }
    double effectsLevel() const { return effects_; }

protected:
    // Applies new player levels to the sounds already playing.
    virtual void levelsChanged() {}

private:
    double music_ = 1, effects_ = 1;
};

// Keeps channel state without producing audio; channels end after their length when it is known.
class NullSoundSystem : public SoundSystem {
public:
    SoundChannelPtr play(const std::string& name, double startMs, int loops, double volume, double pan) override;
    bool has(const std::string& name) const override;
    double lengthMs(const std::string& name) const override;
    void setGlobalVolume(double v) override { global_ = v; }
    double globalVolume() const override { return global_; }
    void update() override;
    // Registers a sound name with its length, so play() knows it.
    void define(const std::string& name, double lengthMs);
    size_t playCount(const std::string& name) const;
    size_t totalPlays() const { return totalPlays_; }
    const std::string& lastPlayed() const { return last_; }

private:
    struct Def {
        std::string name;
        double length;
        size_t plays;
    };
    std::vector<Def> defs_;
    std::vector<std::weak_ptr<SoundChannel>> channels_;
    double global_ = 1;
    size_t totalPlays_ = 0;
    std::string last_;
};

}  // namespace rt
