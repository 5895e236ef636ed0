/*
 * Runs a splash from two tweens queued at once: a fade-in, then a delayed fade-out whose
 * completion removes it and calls the finish function.
 */
#include "ads/Splash.h"

#include "platform/services/Services.h"
#include "runtime/Runtime.h"
#include "kit/Press.h"

std::shared_ptr<Splash> Splash::make(std::function<void()> onFinished) {
    auto s = std::make_shared<Splash>();
    s->start(std::move(onFinished));
    return s;
}

void Splash::start(std::function<void()> onFinished) {
    onFinished_ = std::move(onFinished);
    // The click area is drawn but not seen.
    graphics.beginFill(0x000000, 0);
    graphics.drawRect(0, 0, 600, 350);
    buttonMode = true;
    on(press::clickEvent(), this, [this](rt::Event&) { clicked(); });
    alpha = 0;
    auto& tw = rt::Runtime::get().tweens();
    tw.to(self(), 1, {{rt::Prop::Alpha, 1}});
    rt::TweenOptions out;
    // Read once, here: the default 5 gives a delay of 3, so the one-second fade-out ends at 4 s.
    out.delay = duration - 2;
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    out.onComplete = [this, w] {
        // Removal may drop the last other owner, so this reference keeps onFinished_ valid until
        // it has run.
        auto keep = w.lock();
        if (!keep) return;
        if (parent()) parent()->removeChild(this);
        if (onFinished_) onFinished_();
    };
    tw.to(self(), 1, {{rt::Prop::Alpha, 0}}, out);
}

void Splash::clicked() {
    if (!link.empty()) svc::Services::browser().openUrl(link);
}
