/*
 * Simulates playback without audio: a sound is just a registered length, and a channel is an end
 * time compared with the runtime clock. A name must be defined before play() accepts it. The
 * caller owns the returned channel and the system keeps only a weak reference, so a channel nobody
 * holds never reports its end. Completion events go out from update(), not at the moment a sound
 * runs out.
 */
#include "runtime/Sound.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace rt {

namespace {
class NullChannel : public SoundChannel {
public:
    NullChannel(std::string name, double startMs, double endsAt, double volume, double pan)
        : endsAt_(endsAt), offset_(startMs) {
        name_ = std::move(name);
        volume_ = volume;
        pan_ = pan < -1 ? -1 : (pan > 1 ? 1 : pan);
        started_ = Runtime::get().clock().now();
    }
    void stop() override { stopped_ = true; }
    bool playing() const override { return !stopped_ && Runtime::get().clock().now() < endsAt_; }
    double position() const override { return offset_ + (Runtime::get().clock().now() - started_); }
    // True at most once per channel, so completion is sent a single time; a channel stopped before
    // that never reports.
    bool finishedNow() {
        if (stopped_ || reported_) return false;
        if (Runtime::get().clock().now() >= endsAt_) {
            reported_ = true;
            return true;
        }
        return false;
    }

protected:
    void apply() override {}

private:
    double endsAt_, offset_, started_ = 0;
    bool stopped_ = false, reported_ = false;
};
}  // namespace

void NullSoundSystem::define(const std::string& name, double lengthMs) {
    for (auto& d : defs_)
        if (d.name == name) {
            d.length = lengthMs;
            return;
        }
    defs_.push_back({name, lengthMs, 0});
}

bool NullSoundSystem::has(const std::string& name) const {
    return std::any_of(defs_.begin(), defs_.end(), [&](const Def& d) { return d.name == name; });
}

double NullSoundSystem::lengthMs(const std::string& name) const {
    for (auto& d : defs_)
        if (d.name == name) return d.length;
    return 0;
}

size_t NullSoundSystem::playCount(const std::string& name) const {
    for (auto& d : defs_)
        if (d.name == name) return d.plays;
    return 0;
}

SoundChannelPtr NullSoundSystem::play(const std::string& name, double startMs, int loops, double volume, double pan) {
    Def* def = nullptr;
    for (auto& d : defs_)
        if (d.name == name) def = &d;
    // An unknown name leaves the counters and the last played name as they were.
    if (!def) return nullptr;
    ++def->plays;
    ++totalPlays_;
    last_ = name;
    // A 1000 ms sound started at 200 with 3 loops ends 2400 ms from now; 0 loops count as one.
    double now = Runtime::get().clock().now();
    // Every repeat plays from the start offset to the end.
    double total = std::max(0.0, def->length - startMs) * double(std::max(1, loops));
    auto ch = std::make_shared<NullChannel>(name, startMs, now + std::max(0.0, total), volume, pan);
    // Forget channels nobody holds any more.
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(), [](auto& w) { return w.expired(); }),
                    channels_.end());
    channels_.push_back(ch);
    return ch;
}

void NullSoundSystem::update() {
    // Indexed because a handler may call play(), which changes this vector and would invalidate
    // iterators. The locked pointer keeps the channel alive during its own event.
    for (size_t i = 0; i < channels_.size(); ++i) {
        auto ch = std::static_pointer_cast<NullChannel>(channels_[i].lock());
        if (ch && ch->finishedNow()) {
            Event e(ev::SOUND_COMPLETE);
            ch->dispatchEvent(e);
        }
    }
}

}  // namespace rt
