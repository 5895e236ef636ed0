/*
 * Keeps at most one music channel and moves its volume with tweens; a new start first drops the
 * old channel, so two tracks never overlap.
 */
#include "level/LevelMusic.h"

#include <climits>

#include "runtime/Runtime.h"

void LevelMusic::playBgSound(const std::string& sound, double offsetMs, double volume) {
    if (sound.empty()) return;
    auto& rt = rt::Runtime::get();
    drop();
    channel_ = rt.sound().play(sound, offsetMs, INT_MAX, 0);
    if (channel_) rt.tweens().to(channel_, FADE_IN, {{rt::Prop::Volume, volume}});
}

void LevelMusic::stopBgSound() {
    if (!channel_) return;
    rt::TweenOptions o;
    std::weak_ptr<rt::SoundChannel> ch = channel_;
    o.onComplete = [this, ch] {
        auto c = ch.lock();
        if (c) c->stop();
        // A newer start may have taken the slot meanwhile.
        if (c && c == channel_) channel_.reset();
    };
    rt::Runtime::get().tweens().to(channel_, FADE_OUT, {{rt::Prop::Volume, 0}}, o);
}

void LevelMusic::drop() {
    if (!channel_) return;
    // The tween goes first: a pending fade-out callback holds a bare `this`, and the destructor
    // relies on it being discarded here.
    rt::Runtime::get().tweens().killTweensOf(channel_.get());
    channel_->stop();
    channel_.reset();
}
