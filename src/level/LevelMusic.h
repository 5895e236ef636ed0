#pragma once
// The level's own music: every start begins the track again from its start offset and fades it in
// over 2 s; a stop fades it out over 1 s and then lets the channel go. A level without music
// ("" as its sound) does nothing.
#include "runtime/Sound.h"

#include <string>

class LevelMusic {
public:
    static constexpr double FADE_IN = 2, FADE_OUT = 1;
    LevelMusic() = default;
    ~LevelMusic() { drop(); }
    LevelMusic(const LevelMusic&) = delete;
    LevelMusic& operator=(const LevelMusic&) = delete;
    void playBgSound(const std::string& sound, double offsetMs, double volume);
    void stopBgSound();
    // At once, no fade (the level is leaving).
    void drop();
    const rt::SoundChannelPtr& channel() const { return channel_; }

private:
    rt::SoundChannelPtr channel_;
};
