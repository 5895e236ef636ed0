#pragma once
// The runtime's one context: stage, clock, scheduler, tweens, random source, pictures, sound and
// text engine. One frame of the game is `frame()`; its order is fixed here and everything relies
// on it (see frame() in Runtime.cpp).
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Assets.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/Scheduler.h"
#include "runtime/Sound.h"
#include "runtime/Stage.h"
#include "runtime/TextEngine.h"
#include "runtime/Tweens.h"

namespace rt {

class Runtime {
public:
    Runtime();
    ~Runtime();
    static Runtime& get();
    // Drops the whole display tree and every pending call and starts a fresh context (tests).
    static void reset();

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Tweens& tweens() { return tweens_; }
    Random& random() { return random_; }
    Assets& assets() { return assets_; }
    SoundSystem& sound() { return *sound_; }
    TextEngine& textEngine() { return *text_; }
    void setSound(std::unique_ptr<SoundSystem> s) { sound_ = std::move(s); }
    void setTextEngine(std::unique_ptr<TextEngine> t) { text_ = std::move(t); }

    // One frame: see the order in Runtime.cpp.
    void frame(double stepMs = Clock::VIRTUAL_STEP_MS);
    std::uint64_t frameCount() const { return frames_; }

    // Draws a display object into a picture (installed by the renderer; none in plain unit tests).
    std::function<void(DisplayObject&, BitmapData&)> drawToBitmap;

    void registerFrameListener(DisplayObject* o);
    void unregisterFrameListener(DisplayObject* o);

private:
    void dispatchEnterFrame();
    // Whether this frame's updates run at the stage's frame rate (below).
    bool updateDue(double stepMs);

    Clock clock_;
    Scheduler scheduler_;
    Tweens tweens_;
    Random random_;
    Assets assets_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<TextEngine> text_;
    std::shared_ptr<Stage> stage_;
    std::vector<DisplayObject*> frameListeners_;
    bool frameListenersDirty_ = false;
    std::uint64_t frames_ = 0;
    double sinceUpdate_ = 0;  // ms since the last frame whose updates ran (stage rate below the display's)
    static std::unique_ptr<Runtime>& holder();
};

// Shorthands used throughout the game.
inline double getTimer() { return Runtime::get().clock().now(); }
inline double uniform() { return Runtime::get().random().uniform(); }

}  // namespace rt
