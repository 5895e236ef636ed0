#pragma once
// Value animation: drives numeric properties of a display object or a sound channel from their
// values at the start (after the delay) to targets over a duration. Ease-out exponential unless told
// otherwise. A tween with no properties is a plain delayed call. A tween that starts takes over
// the properties it shares with older running tweens of its target. Targets are held weakly: a tween
// whose target is gone ends quietly without its callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Easing.h"
#include "runtime/Tweenable.h"

namespace rt {

using TweenId = std::uint64_t;

struct TweenOptions {
    double delay = 0;  // seconds
    Ease ease = Ease::OutExpo;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

class Tweens {
public:
    TweenId to(const std::shared_ptr<Tweenable>& target, double seconds, std::vector<std::pair<Prop, double>> props,
               TweenOptions opts = {});
    // Starts from the given values instead of the current ones.
    TweenId fromTo(const std::shared_ptr<Tweenable>& target, double seconds, std::vector<std::pair<Prop, double>> from,
                   std::vector<std::pair<Prop, double>> to, TweenOptions opts = {});
    TweenId delayedCall(double seconds, std::function<void()> fn);

    void kill(TweenId id);
    void killTweensOf(const Tweenable* target);
    bool isTweening(const Tweenable* target) const;
    void pauseAll();
    void resumeAll();
    void removeAll();
    size_t active() const;

    // Served once per frame by the runtime, after timers.
    void advance(double nowMs);

private:
    struct Tween {
        TweenId id;
        std::weak_ptr<Tweenable> target;
        const Tweenable* raw;
        bool hasTarget;
        double start, duration;  // ms; start includes the delay
        std::vector<std::pair<Prop, double>> to;
        std::vector<std::pair<Prop, double>> from;
        bool started = false;
        bool fromGiven = false;
        bool dead = false;
        TweenOptions opts;
    };
    TweenId add(Tween t);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
    bool paused_ = false;
    double pausedAt_ = 0;
    double lastNow_ = 0;
    int advancing_ = 0;
};

}  // namespace rt
