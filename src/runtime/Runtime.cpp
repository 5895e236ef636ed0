#include "runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rt {

// The holder is never destroyed: objects kept by other statics (a transition's screens, a cached
// sound) may die during program exit, after every ordinary static, and still reach the runtime.
std::unique_ptr<Runtime>& Runtime::holder() {
    static auto* h = new std::unique_ptr<Runtime>();
    return *h;
}

Runtime::Runtime()
    : sound_(std::make_unique<NullSoundSystem>()), text_(std::make_unique<FallbackTextEngine>()),
      stage_(std::make_shared<Stage>()) {
    frameListeners_.reserve(256);
}

Runtime::~Runtime() = default;

Runtime& Runtime::get() {
    auto& instance_ = holder();
    if (!instance_) instance_ = std::make_unique<Runtime>();
    return *instance_;
}

void Runtime::reset() {
    auto& instance_ = holder();
    if (instance_) {
        // Tear the tree down while this context still answers get(): destructors unregister here.
        // Listeners go first: a reset is not a game event, and they may capture what is gone.
        forEachInSubtree(*instance_->stage_, [](DisplayObject& o) { o.removeAllListeners(); });
        instance_->stage_->removeChildren();
        instance_->stage_->removeAllListeners();
        instance_->scheduler_.clear();
        instance_->tweens_.removeAll();
        instance_->frameListeners_.clear();
    }
    auto fresh = std::make_unique<Runtime>();
    std::swap(instance_, fresh);
    // The old context's stage may still be referenced by objects that outlive it; they unregister
    // from the new context harmlessly.
}

void Runtime::registerFrameListener(DisplayObject* o) { frameListeners_.push_back(o); }

void Runtime::unregisterFrameListener(DisplayObject* o) {
    for (auto& p : frameListeners_)
        if (p == o) {
            p = nullptr;
            frameListenersDirty_ = true;
        }
}

void Runtime::dispatchEnterFrame() {
    // Index walk: objects that start listening during the walk are served next frame, objects that
    // stop (or die) are nulled out and skipped; the list is compacted afterwards. The event object
    // is reused so an idle frame allocates nothing.
    static Event e(ev::ENTER_FRAME, false);
    const size_t n = frameListeners_.size();
    for (size_t i = 0; i < n; ++i) {
        DisplayObject* o = frameListeners_[i];
        if (!o || !o->onStage()) continue;
        // Keep it alive while its listeners run: one of them may drop the last reference.
        std::shared_ptr<DisplayObject> keep = o->weak_from_this().lock();
        if (!keep) continue;
        e.target = nullptr;
        e.propagationStopped = e.immediateStopped = false;
        o->dispatchEvent(e);
    }
    if (frameListenersDirty_) {
        frameListeners_.erase(std::remove(frameListeners_.begin(), frameListeners_.end(), nullptr),
                              frameListeners_.end());
        frameListenersDirty_ = false;
    }
}

void Runtime::frame(double stepMs) {
    // The order of one frame:
    //  1. the platform has translated its input into the stage's queue (before this call);
    //  2. the clock moves on by the frame's step;
    //  3. queued input events are dispatched (keys, pointer, touch, focus);
    //  4. timers and delayed calls that are due run, in the order they fall due;
    //  5. tweens advance (their completion callbacks run here);
    //  6. sounds that ended report it;
    //  7. "enterFrame" goes to every object on stage that listens, in the order they started;
    //  8. the platform renders the tree (after this call returns).
    // At a stage frame rate below the display's, steps 4 to 7 run only in the frames that fall due
    // at that rate; input is still taken every frame, and time still passes.
    clock_.advance(stepMs);
    ++frames_;
    stage_->dispatchQueuedInput();
    if (!updateDue(stepMs)) return;
    scheduler_.runDue(clock_.now());
    tweens_.advance(clock_.now());
    sound_->update();
    dispatchEnterFrame();
}

bool Runtime::updateDue(double stepMs) {
    const double rate = stage_->frameRate;
    // The display's own rate (or any faster one) updates every frame; a rate of 0 is a window
    // frozen by its owner, which calls no frame at all.
    if (!(rate > 0 && rate < Stage::DEFAULT_FRAME_RATE)) {
        sinceUpdate_ = 0;
        return true;
    }
    const double period = 1000.0 / rate;
    sinceUpdate_ += stepMs;
    // The frame nearest each slot updates: a 60 Hz display at 30 updates every other frame even
    // when its steps wobble around 16.7 ms.
    if (sinceUpdate_ < period - stepMs / 2) return false;
    // What is left over (or missing) moves the next slot, so the rate holds on average; a long
    // stall leaves no backlog of updates behind it.
    sinceUpdate_ -= period;
    if (std::abs(sinceUpdate_) > period) sinceUpdate_ = 0;
    return true;
}

}  // namespace rt
