/*
 * Keeps the animations in one vector and steps them from advance(). New tweens are appended, and
 * ending one only sets its dead flag; the sweep after the outermost advance() removes it, so
 * indexes hold while callbacks run. Progress comes from clock time, not from a count of frames,
 * which is why resuming after a pause has only to move the start times.
 */
#include "runtime/Tweens.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace rt {

TweenId Tweens::add(Tween t) {
    t.id = nextId_++;
    TweenId id = t.id;
    tweens_.push_back(std::move(t));
    return id;
}

// Seconds become milliseconds here: a 0.5 s delay asked for at 2000 gives a start of 2500. The raw
// pointer serves only to compare identity, and the weak one is locked for access.
TweenId Tweens::to(const std::shared_ptr<Tweenable>& target, double seconds, std::vector<std::pair<Prop, double>> props,
                   TweenOptions opts) {
    Tween t{};
    t.target = target;
    t.raw = target.get();
    t.hasTarget = target != nullptr;
    t.start = Runtime::get().clock().now() + opts.delay * 1000;
    t.duration = seconds * 1000;
    t.to = std::move(props);
    t.opts = std::move(opts);
    return add(std::move(t));
}

TweenId Tweens::fromTo(const std::shared_ptr<Tweenable>& target, double seconds,
                       std::vector<std::pair<Prop, double>> from, std::vector<std::pair<Prop, double>> to,
                       TweenOptions opts) {
    // add() appends, so the new tween is the last element, and the reference holds only until the
    // vector grows again.
    TweenId id = this->to(target, seconds, std::move(to), std::move(opts));
    auto& t = tweens_.back();
    t.from = std::move(from);
    t.fromGiven = true;
    // The start values show at once, as a "from" tween does, even while delayed.
    if (target)
        for (auto& [p, v] : t.from) target->tweenSet(p, v);
    return id;
}

TweenId Tweens::delayedCall(double seconds, std::function<void()> fn) {
    TweenOptions o;
    o.delay = seconds;
    o.onComplete = std::move(fn);
    // With no target and no duration, the first advance() at or after the start goes straight to
    // completion and calls fn once.
    return to(nullptr, 0, {}, std::move(o));
}

void Tweens::kill(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.dead = true;
}

void Tweens::killTweensOf(const Tweenable* target) {
    for (auto& t : tweens_)
        if (t.hasTarget && t.raw == target) t.dead = true;
}

bool Tweens::isTweening(const Tweenable* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.hasTarget && t.raw == target; });
}

void Tweens::pauseAll() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = Runtime::get().clock().now();
}

void Tweens::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    double shift = Runtime::get().clock().now() - pausedAt_;
    // A pause from 1000 to 4000 moves the starts by 3000, so a tween that was 40% through goes on
    // from 40%.
    for (auto& t : tweens_) t.start += shift;
}

void Tweens::removeAll() {
    for (auto& t : tweens_) t.dead = true;
    // Clearing inside a callback would pull the entries from under the loop in advance(), so the
    // sweep there does it instead.
    if (advancing_ == 0) tweens_.clear();
}

size_t Tweens::active() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

void Tweens::advance(double nowMs) {
    lastNow_ = nowMs;
    if (paused_) return;
    ++advancing_;
    // Tweens created by callbacks in this pass start being served next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        Tween* t = &tweens_[i];
        if (t->dead || nowMs < t->start) continue;
        std::shared_ptr<Tweenable> target;
        if (t->hasTarget) {
            target = t->target.lock();
            if (!target) {
                t->dead = true;
                continue;
            }
        }
        if (!t->started) {
            t->started = true;
            // A tween that starts takes over the properties it drives from older tweens of the
            // same target; an older tween left with nothing to drive ends without its callback.
            if (t->hasTarget && !t->to.empty()) {
                for (size_t j = 0; j < tweens_.size(); ++j) {
                    Tween& o = tweens_[j];
                    if (j == i || o.dead || !o.started || !o.hasTarget || o.raw != t->raw || o.to.empty()) continue;
                    // Walking backwards keeps the indexes still to visit valid after an erase. An
                    // older tween of X and Y that loses X goes on with Y alone.
                    for (size_t k = o.to.size(); k-- > 0;) {
                        bool clash = false;
                        for (auto& [p, v] : t->to) clash |= p == o.to[k].first;
                        if (clash) {
                            o.to.erase(o.to.begin() + long(k));
                            if (k < o.from.size()) o.from.erase(o.from.begin() + long(k));
                        }
                    }
                    if (o.to.empty()) o.dead = true;
                }
            }
            if (!t->fromGiven && target) {
                t->from.clear();
                for (auto& [p, v] : t->to) t->from.emplace_back(p, target->tweenGet(p));
            }
        }
        // With start 2500, duration 1000 and now 2750, k is 0.25. A duration of zero counts as
        // finished, which also avoids dividing by it.
        double k = t->duration <= 0 ? 1 : std::min(1.0, (nowMs - t->start) / t->duration);
        double e = ease(t->opts.ease, k);
        if (target)
            for (size_t j = 0; j < t->to.size(); ++j) {
                // The two lists are matched by position, so fromTo() needs the same properties in
                // the same order in both. The last step writes the target value itself, whatever
                // the ease returns.
                double a = t->from[j].second, b = t->to[j].second;
                target->tweenSet(t->to[j].first, k >= 1 ? b : a + (b - a) * e);
            }
        if (t->opts.onUpdate) {
            // A callback that adds tweens can move the vector's elements, so a copy runs rather
            // than the stored function.
            auto fn = t->opts.onUpdate;
            fn();
            t = &tweens_[i];  // the callback may have added tweens
        }
        if (k >= 1 && !t->dead) {
            // Marked before the callback, so isTweening() and active() called from it no longer
            // count this tween.
            t->dead = true;
            if (t->opts.onComplete) {
                auto fn = std::move(t->opts.onComplete);
                fn();
            }
        }
    }
    --advancing_;
    if (advancing_ == 0)
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
                      tweens_.end());
}

}  // namespace rt
