#include "screen/QuitQuestion.h"

#include "kit/Press.h"
#include "kit/TextHelper.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "runtime/Shape.h"
#include "kit/ui/MButton.h"
#include "screen/ScreenFlow.h"

QuitQuestion::QuitQuestion() : focus_(*this) {}

QuitQuestion::~QuitQuestion() = default;

std::shared_ptr<QuitQuestion> QuitQuestion::make(std::function<void()> closed) {
    auto q = std::make_shared<QuitQuestion>();
    q->closed_ = std::move(closed);
    q->build();
    return q;
}

void QuitQuestion::build() {
    // The menu stays in sight, dimmed: the question is about leaving it.
    auto cover = std::make_shared<rt::Shape>();
    cover->graphics.beginFill(0x000000, 0.55);
    cover->graphics.drawRect(0, 0, ScreenFlow::gameWidth, ScreenFlow::gameHeight);
    cover->graphics.endFill();
    addChild(cover);

    auto box = std::make_shared<rt::Sprite>();
    auto& assets = rt::Runtime::get().assets();
    double w = 300, h = 140;
    if (assets.hasBitmap(PICTURE)) {
        auto pic = std::make_shared<rt::Bitmap>(assets.bitmap(PICTURE));
        w = pic->bitmapData()->width();
        h = pic->bitmapData()->height();
        box->addChild(pic);
    }
    box->x = (ScreenFlow::gameWidth - w) / 2;
    box->y = (ScreenFlow::gameHeight - h) / 2;
    auto text = TextHelper::createLabel(TEXT, 20, 0x000000, "_arabolic", true);
    text->x = (w - text->boxWidth()) / 2 + 20;  // clear of the door on the box's left
    text->y = 30;
    text->mouseEnabled = false;
    box->addChild(text);
    yes_ = MButton::make("Yes", 0x000000, 16);
    no_ = MButton::make("No", 0x000000, 16);
    // Beside the box, not in it: the focus frame is drawn under a button's branch of the screen.
    addChild(box);
    yes_->x = box->x + w / 2 - 30;
    no_->x = box->x + w / 2 + 70;
    yes_->y = no_->y = box->y + 95;
    addChild(yes_);
    addChild(no_);

    yes_->on(press::clickEvent(), this, [this](rt::Event&) { answer(true); });
    no_->on(press::clickEvent(), this, [this](rt::Event&) { answer(false); });
    // "No" first: Return on a question about leaving should not leave.
    focus_.setButtons({no_, yes_});
    focus_.onBack = [this] { answer(false); };
    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event& e) {
        if (e.target == this && !ScreenFlow::touchInput) focus_.key(MenuFocus::TAB);
    });
}

void QuitQuestion::answer(bool quit) {
    if (answered_) return;
    answered_ = true;
    if (quit) {
        rt::Runtime::get().requestQuit();
        return;
    }
    auto keep = self();
    focus_.setButtons({});
    if (parent()) parent()->removeChild(this);
    if (closed_) closed_();
}
