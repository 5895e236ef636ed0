/*
 * Sets up the text in the constructor, then attaches it and the hover handlers in init(). Only
 * make() calls init(), so a button built by the constructor alone shows no text and never glows.
 */
#include "kit/ui/MButton.h"

#include "kit/Filter.h"

MButton::MButton(const std::string& label, std::uint32_t color, double size) : label_(label) {
    text_ = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_arabolic";
    f.size = size;
    f.color = color;
    f.align = rt::TextAlign::Center;
    text_->setBoxSize(200, size * 1.5);
    // The x below is half of boxWidth(), so size, format and text must be set before it is read.
    text_->setAutoSize(rt::AutoSize::Center);
    text_->setDefaultTextFormat(f);
    text_->setText(label);
    // Centre on the button's origin, top 2 units below it.
    text_->x = -text_->boxWidth() / 2;
    text_->y = 2;
    text_->mouseEnabled = false;
    buttonMode = true;
    mouseChildren = false;
}

std::shared_ptr<MButton> MButton::make(const std::string& label, std::uint32_t color, double size) {
    auto b = std::make_shared<MButton>(label, color, size);
    b->init();
    return b;
}

void MButton::init() {
    addChild(text_);
    // The handlers hold the text weakly and do nothing once it is gone.
    std::weak_ptr<rt::TextField> t = text_;
    on(rt::ev::MOUSE_OVER, this, [t](rt::Event&) {
        if (auto f = t.lock()) {
            f->filters = {
                Filter::glowFilter({{"color", 0xD8D668}, {"blurX", 6}, {"blurY", 6}, {"strength", 7}, {"alpha", 0.8}})};
        }
    });
    // Clears every filter on the text, not just the glow.
    on(rt::ev::MOUSE_OUT, this, [t](rt::Event&) {
        if (auto f = t.lock()) f->filters.clear();
    });
}
