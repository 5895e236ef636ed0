/*
 * Builds a text field from a few style values and hands it over as a shared pointer.
 */
#include "kit/TextHelper.h"

std::shared_ptr<rt::TextField> TextHelper::createLabel(const std::string& text, double size, std::uint32_t color,
                                                       const std::string& font, bool embed, bool bold) {
    auto t = std::make_shared<rt::TextField>();
    t->setWordWrap(false);
    t->setMultiline(false);
    t->selectable = false;
    t->embedFonts = embed;
    rt::TextFormat f;
    f.font = font;
    f.size = size;
    f.color = color;
    f.bold = bold;
    t->setAutoSize(rt::AutoSize::Left);
    // Set before the text, so the field already has its font, size and colour when the markup
    // arrives.
    t->setDefaultTextFormat(f);
    t->setHtmlText(text);
    return t;
}
