/*
 * Draws a loading bar, polls the progress and contentComplete hooks each frame, and swaps the bar
 * for the main object once the content is complete. start() leads to added(), which draws and
 * begins polling; frame() ends it through onAllArrived() and init(). The class registry is shared
 * by all instances, and the main class must be in it before loading completes.
 */
#include "kit/Preloader.h"

#include <algorithm>
#include <map>

#include "runtime/Runtime.h"

namespace {
std::map<std::string, Preloader::Factory>& classes() {
    static std::map<std::string, Preloader::Factory> c;
    return c;
}
}  // namespace

void Preloader::registerClass(const std::string& name, Factory f) { classes()[name] = std::move(f); }

void Preloader::resetHooks() {
    progress = [] { return 1.0; };
    contentComplete = [] { return true; };
    classes().clear();
}

Preloader::Preloader() = default;

void Preloader::start() {
    if (onStage())
        added();
    else
        on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event&) {
            off(rt::ev::ADDED_TO_STAGE, this);
            added();
        });
}

void Preloader::added() {
    draw();
    // Registered before the direct frame() call: that call may finish the loading, and
    // stopFrames() then needs the id to remove the listener.
    frameListener_ = on(rt::ev::ENTER_FRAME, [this](rt::Event&) { frame(); });
    frame();  // content that is complete from the start passes through on the first frame
}

void Preloader::draw() {
    double w = rt::Runtime::get().stage().stageWidth, h = rt::Runtime::get().stage().stageHeight;
    fill_ = std::make_shared<rt::Shape>();
    fill_->graphics.beginFill(loadingColor);
    fill_->graphics.drawRect(0, 0, w - 40, 10);
    fill_->x = 20;
    fill_->y = 0.75 * h;
    outline_ = std::make_shared<rt::Shape>();
    outline_->graphics.lineStyle(1, loadingColor);
    // On a stage 640 wide the fill runs from 20 to 620 and the outline from 18 to 621.
    outline_->graphics.drawRect(0, 0, w - 40 + 3, 13);
    outline_->x = 18;
    outline_->y = 0.75 * h - 2;
    addChild(fill_);
    addChild(outline_);
}

void Preloader::update(double fraction) {
    if (fill_) fill_->scaleX = fraction;
}

void Preloader::frame() {
    double f = std::clamp(progress ? progress() : 1.0, 0.0, 1.0);
    update(f);
    if (contentComplete && contentComplete()) {
        // Polling stops first, so later frames cannot create the main object again.
        stopFrames();
        onAllArrived();
    }
}

void Preloader::stopFrames() {
    if (frameListener_) off(frameListener_);
    frameListener_ = 0;
}

void Preloader::onAllArrived() { init(); }

void Preloader::init() {
    auto it = classes().find(mainClassName);
    // An unregistered name leaves the bar in place and main() null.
    if (it == classes().end()) return;
    removeChildren();
    main_ = it->second();
    if (main_) addChild(main_);
}
