#include "game/misc/MessagePause.h"

#include "data/GameValues.h"
#include "kit/Press.h"
#include "runtime/Runtime.h"
#include "kit/ui/MButton.h"
#include "kit/ui/MenuFocus.h"

MessagePause::MessagePause() : Message("Game Paused", "Press Space to continue") {}

MessagePause::~MessagePause() = default;

void MessagePause::show(const std::string& picture) {
    Message::show(picture);
    if (content) content->x += 20;
    if (additional) additional->x += 20;
    // The desktop's options while the game waits; the phone has its system's settings.
    if (GameValues::touchInput || !cont) return;
    options_ = MButton::make("Options", 0xFFFFFF, 16);
    options_->x = (pic ? pic->bitmapData()->width() : 300) / 2;
    options_->y = (pic ? pic->bitmapData()->height() : 95) + 10;
    cont->addChild(options_);
    options_->on(press::clickEvent(), this, [this](rt::Event&) {
        if (!isOpen()) return;
        // The controller puts it over everything, the level's keys held back while it is open;
        // Space then resumes as ever.
        dispatch(FlowEvents::OPEN_OPTIONS, true);
    });
    // Return goes on playing until an arrow or Tab has put the focus on the button.
    focus_ = std::make_unique<MenuFocus>(*cont);
    focus_->setButtons({options_});
    focus_->enterPressesFirst = false;
}

void MessagePause::hide() {
    if (focus_) focus_->clear();
    Message::hide();
}

bool MessagePause::key(int keyCode) {
    namespace k = rt::key;
    if (!isOpen() || !onContinue) return false;
    const bool moves = keyCode == MenuFocus::TAB || keyCode == k::LEFT || keyCode == k::RIGHT || keyCode == k::UP ||
                       keyCode == k::DOWN;
    if (focus_ && (moves || ((keyCode == k::ENTER || keyCode == k::Z) && focus_->focused())))
        return focus_->key(keyCode);
    // The pad arrives as keys: A as Z, B as C.
    if (keyCode != k::ENTER && keyCode != k::ESCAPE && keyCode != k::Z && keyCode != k::C) return false;
    onContinue();
    return true;
}
