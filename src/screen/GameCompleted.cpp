/*
 * Fills the congratulations panel and takes it down again. Once attached, it waits OPEN_DELAY_MS
 * before calling open(); fillContent supplies the labels, both buttons and one click listener. A
 * click on either button ends in the same fade, after which the panel leaves its parent.
 */
#include "screen/GameCompleted.h"

#include "kit/Delayer.h"
#include "kit/TextHelper.h"
#include "runtime/Runtime.h"
#include "screen/BackButton.h"
#include "kit/ui/MButton.h"
#include "kit/Press.h"
#include "screen/ScreenFlow.h"

std::shared_ptr<GameCompleted> GameCompleted::make() {
    auto s = std::make_shared<GameCompleted>();
    s->listenForAttach();
    return s;
}

void GameCompleted::attached() {
    opened_ = true;
    // The delay can outlast the panel, so the weak pointer is tested before `this` is used.
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    Delayer::delay(OPEN_DELAY_MS, [this, w] {
        if (!w.expired()) open();
    });
}

void GameCompleted::fillContent() {
    addText("Game Completed", 18, 175, 54);
    addText("Congratulation, You have completed this game", 12, 175, 95);
    auto score = TextHelper::createLabel("Score : " + std::to_string(ScreenFlow::totalScore().value()), 16, 0x011001,
                                         "_arabolic", true);
    score->x = (ScreenFlow::gameWidth - score->boxWidth()) / 2;
    score->y = 170;
    score->mouseEnabled = false;
    addChild(score);
    submit_ = MButton::make("Submit score", TEXT_COLOR, 16);
    submit_->x = 300;
    submit_->y = 210;
    addChild(submit_);
    addChild(back_);
    on(press::clickEvent(), this, [this](rt::Event& e) { clicked(e); });
    std::vector<std::weak_ptr<rt::DisplayObject>> f{submit_, back_};
    focus_.setButtons(f);
}

void GameCompleted::clicked(rt::Event& e) {
    bool ours = false;
    // Walks up from the target, so a press on something inside a button counts as that button.
    // closing_ lets only the first press start the fade.
    for (auto* t = dynamic_cast<rt::DisplayObject*>(e.target); t && t != this; t = t->parent())
        ours |= t == submit_.get() || t == back_.get();
    if (!ours || closing_) return;
    closing_ = true;
    off(press::clickEvent(), this);
    focus_.setButtons({});
    rt::TweenOptions o;
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    o.onComplete = [this, w] {
        // The strong reference keeps the panel alive while its parent lets go of it.
        auto keep = w.lock();
        if (keep && parent()) parent()->removeChild(this);
    };
    rt::Runtime::get().tweens().to(self(), 0.6, {{rt::Prop::Alpha, 0}}, o);
}
