#pragma once
// A water fountain: a still basin with the water playing over it, and a looping water sound that
// plays exactly while the fountain is within the window, panned by where it is.
#include <memory>

#include "game/item/Accessories.h"
#include "runtime/Bitmap.h"
#include "runtime/Sound.h"

class WaterFountain : public Accessories {
public:
    static constexpr const char* SHEET = "water_fountain";
    static constexpr const char* SND = "water_loop";
    static constexpr int LOOPS = 2147483647;

    WaterFountain();
    void update(bool onScreen) override;
    bool soundPlaying() const { return channel_ && channel_->playing(); }
    const rt::SoundChannelPtr& channel() const { return channel_; }

protected:
    void spriteAdded(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    void stopSound();
    rt::SoundChannelPtr channel_;
    std::shared_ptr<rt::Bitmap> basin_;
};
