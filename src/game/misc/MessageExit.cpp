/*
 * Builds the two answer buttons on top of the base box and turns a click, a key or the focus's
 * back action into one call on the level, backToMainConfirm. show() has to run first, since key()
 * takes nothing until it has made the focus. hide() cuts the listeners and the level pointer
 * before the base box goes.
 */
#include "game/misc/MessageExit.h"

#include "game/World.h"
#include "kit/Press.h"

namespace {
// Only the address is used, as the key under which hide() takes the click listeners off again.
const char kAnswer = 0;
const void* const ANSWER = &kAnswer;
}  // namespace

MessageExit::MessageExit(World& level) : Message("Exit Level", "Are you sure to leave this level?"), level_(&level) {}

void MessageExit::show(const std::string& picture) {
    Message::show(picture);
    if (content) {
        content->x += 20;
        content->y -= 30;
    }
    if (additional) additional->x += 20;
    const double top = content ? content->y : 0;
    yes_ = MButton::make("Yes", 0x000000, 12);
    no_ = MButton::make("No", 0x000000, 12);
    yes_->x = 120;
    no_->x = yes_->x + 80;
    yes_->y = no_->y = top + 70;
    cont->addChild(yes_);
    cont->addChild(no_);
    yes_->on(press::clickEvent(), ANSWER, [this](rt::Event&) {
        if (level_) level_->backToMainConfirm(true);
    });
    no_->on(press::clickEvent(), ANSWER, [this](rt::Event&) {
        if (level_) level_->backToMainConfirm(false);
    });
    // The marker lives in the box's holder, so it fades in and out with the box.
    focus_ = std::make_unique<MenuFocus>(*cont);
    focus_->setButtons({yes_, no_});
    focus_->onBack = [this] {
        if (level_) level_->backToMainConfirm(false);
    };
    focus_->focusOn(*no_);
}

bool MessageExit::key(int keyCode) {
    if (!focus_ || !level_) return false;
    return focus_->key(keyCode);
}

void MessageExit::hide() {
    // No answer counts twice, and none arrives once the box is going.
    if (yes_) yes_->offAll(ANSWER);
    if (no_) no_->offAll(ANSWER);
    if (focus_) focus_->clear();
    // From here key() returns false and a late onBack does nothing.
    level_ = nullptr;
    Message::hide();
}
