#include "game/item/Note.h"

#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

namespace {
std::shared_ptr<rt::TextField> field(const std::string& font, double size, rt::TextAlign align, double y) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = font;
    f.size = size;
    f.color = Note::COLOR;
    f.align = align;
    t->setDefaultTextFormat(f);
    t->setWordWrap(true);
    t->setMultiline(true);
    t->setBoxSize(230, 20);
    t->setAutoSize(rt::AutoSize::Left);
    t->x = 30;
    t->y = y;
    t->mouseEnabled = false;
    return t;
}
}  // namespace

Note::Note(const std::string& title, const std::string& content) : title_(title), content_(content) {
    auto& assets = rt::Runtime::get().assets();
    if (assets.hasBitmap("note_card")) {
        addChild(std::make_shared<rt::Bitmap>(assets.bitmap("note_card")));
    } else {
        graphics.beginFill(0xF4E8C1);
        graphics.drawRect(0, 0, WIDTH, 240);
        graphics.endFill();
    }
    auto t = field("_CMONNEAR", 12, rt::TextAlign::Left, 50);
    t->setText(title_);
    addChild(t);
    auto c = field("Arial", 12, rt::TextAlign::Left, 80);
    c->setHtmlText(content_);
    addChild(c);
    auto tap = field("_arabolic", 12, rt::TextAlign::Center, 200);
    tap->setText("Tap to continue");
    addChild(tap);
}
