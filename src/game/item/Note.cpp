/*
 * Stacks the card picture and three text fields into one sprite. A local helper gives the fields
 * their shared format and box; the main constructor fills them and attaches them after the
 * picture, so that they draw over it.
 */
#include "game/item/Note.h"

#include "game/item/Help.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

namespace {
// The 230-wide box starts at x 30, so centred text has its middle at 145, half of the card's width
// of 290.
std::shared_ptr<rt::TextField> field(const char* font, rt::TextAlign align, double top) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = font;
    f.size = 12;
    f.color = Note::COLOUR;
    f.align = align;
    t->setDefaultTextFormat(f);
    t->selectable = false;
    t->setBoxSize(Note::TEXT_W, 30);
    t->x = Note::TEXT_X;
    t->y = top;
    return t;
}
}  // namespace

Note::Note(const Help& help) : Note(help.getTitle(), help.getContent()) {}

Note::Note(const std::string& title, const std::string& content) {
    addChild(std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap(PICTURE)));
    title_ = field("_CMONNEAR", rt::TextAlign::Left, 50);
    title_->setText(title);
    content_ = field("Arial", rt::TextAlign::Left, 80);
    content_->setWordWrap(true);
    content_->setMultiline(true);
    // With word wrap on, the box grows downwards; the content has 120 units, from y 80 to 200,
    // before it reaches the instruction.
    content_->setAutoSize(rt::AutoSize::Left);
    content_->setHtmlText(content);
    instruction_ = field("_arabolic", rt::TextAlign::Center, 200);
    instruction_->setText(INSTRUCTION);
    addChild(title_);
    addChild(content_);
    addChild(instruction_);
}
