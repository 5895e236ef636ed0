#include "screen/Instruction.h"

#include "runtime/Runtime.h"
#include "screen/BackButton.h"
#include "screen/ScreenFlow.h"

Instruction::Instruction() : focus_(*this) {}

Instruction::~Instruction() = default;

std::shared_ptr<Instruction> Instruction::make() {
    auto s = std::make_shared<Instruction>();
    s->listenForAttach();
    return s;
}

void Instruction::listenForAttach() {
    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event& e) {
        if (e.target == this && !opened_) attached();
    });
}

void Instruction::attached() { open(); }

void Instruction::open() {
    opened_ = true;
    auto& rtm = rt::Runtime::get();
    cover_ = std::make_shared<rt::Shape>();
    cover_->graphics.beginFill(0x000000);
    cover_->graphics.drawRect(0, 0, ScreenFlow::gameWidth, ScreenFlow::gameHeight);
    cover_->alpha = 0;
    addChild(cover_);
    rtm.tweens().to(cover_, 0.5, {{rt::Prop::Alpha, 0.9}});
    panel_ = std::make_shared<rt::Bitmap>(rtm.assets().bitmap("instruction_panel"));
    panel_->y = -10;
    addChild(panel_);
    back_ = BackButton::make();
    back_->x = 270;
    back_->y = 260;
    rt::TweenOptions o;
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    o.onComplete = [this, w] {
        if (w.expired()) return;
        focus_.setButtons({back_});  // screens with more buttons list them in fillContent
        fillContent();
        filled_ = true;
    };
    focus_.onBack = [this] {
        if (back_ && back_->parent()) MenuFocus::pressObject(*back_);
    };
    rtm.tweens().to(panel_, 0.5, {{rt::Prop::Y, 0}}, o);
}

std::shared_ptr<rt::TextField> Instruction::addText(const std::string& markup, double size, double px, double py) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_arabolic";
    f.size = size;
    f.color = TEXT_COLOR;
    t->setDefaultTextFormat(f);
    t->setBoxSize(255, size * 2);
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setAutoSize(rt::AutoSize::Left);
    t->selectable = false;
    t->embedFonts = true;
    t->setHtmlText(markup);
    t->x = px;
    t->y = py;
    addChild(t);
    return t;
}

void Instruction::fillContent() {
    auto& assets = rt::Runtime::get().assets();
    addText("Instructions", 18, 175, 54);
    // The phone plays with the three touch buttons; the desktop also names the keys of each.
    const bool phone = ScreenFlow::touchInput;
    std::string body = "Game objectives :<br/>Find the magic lamp by defeating the goblins <br/>";
    body += phone ? "<br/>Control:"
                  : "Coins bring the key; then the door.<br/>Control:<br/>arrows walk, Space pauses, M: sound<br/>";
    const char* lines[] = {": throw a fireball", ": throw a stone", ": jump"};
    // Throws fly level from the hand; crouched (Down held) they fly low, at a goblin lower down.
    const char* keys[] = {" (C or D)", " (X or S), Down: low", " (Z or A)"};
    for (int i = 0; i < 3; ++i) body += std::string(i ? "<br/>" : "") + "<br/>   " + lines[i] + (phone ? "" : keys[i]);
    auto text = addText(body, 12, 175, 95);
    // Each button picture stands at the start of its control line, wherever the text put the line.
    const char* pics[] = {"button_a", "button_b", "button_c"};
    const char* words[] = {"fireball", "stone", "jump"};  // a word found only on its control line
    const auto& runs = text->layout().runs;
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<rt::Bitmap>(assets.bitmap(pics[i]));
        // Small enough to sit in the three spaces before the colon without covering the next line.
        b->scaleX = b->scaleY = 0.3;
        b->x = 156;
        b->y = 170 + 28 * i;
        for (auto& r : runs)
            if (r.text.find(words[i]) != std::string::npos) {
                b->y = text->y + r.y + r.ascent * 0.6 - b->height() / 2;
                break;
            }
        addChild(b);
    }
    addChild(back_);
}
