#pragma once
// A text box: plain text or a small markup (<br/>, <b>, <i>, <u>, <font color size face>, <a href>,
// <p align>), an embedded font by name, alignment, auto-size and word wrap. Layout is computed
// with the installed TextEngine whenever text, format or box change (never per frame).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

enum class TextAlign { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
    std::string font = "_arabolic";
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;
    double letterSpacing = 0;
    bool operator==(const TextFormat&) const = default;
};

struct TextRun {
    std::string text;
    double x = 0, y = 0;  // top-left of the run in the field
    double width = 0;
    double ascent = 0;
    TextFormat format;
    std::string href;
};

struct TextLayout {
    std::vector<TextRun> runs;
    double textWidth = 0, textHeight = 0;
};

class TextField : public DisplayObject {
public:
    static constexpr double GUTTER = 2;

    TextField();
    Kind kind() const override { return Kind::Text; }

    void setText(const std::string& t);
    void setHtmlText(const std::string& markup);
    const std::string& text() const { return plain_; }
    void appendText(const std::string& t) { setText(plain_ + t); }

    void setDefaultTextFormat(const TextFormat& f);
    const TextFormat& defaultTextFormat() const { return format_; }
    // Applies to the current text as well (plain text only uses the default format).
    void setTextFormat(const TextFormat& f) { setDefaultTextFormat(f); }

    void setAutoSize(AutoSize a);
    AutoSize autoSize() const { return autoSize_; }
    void setWordWrap(bool w);
    void setMultiline(bool m) { multiline_ = m; }
    bool selectable = false;
    bool embedFonts = true;
    // Styles for links (the style sheet of the credit screen): hover underline.
    bool linkUnderlineOnHover = false;
    std::optional<std::uint32_t> linkColor;

    // The field's box. With auto-size the box follows the text.
    void setBoxSize(double w, double h);
    double boxWidth() const;
    double boxHeight() const;

    double textWidth() const { return layout().textWidth; }
    double textHeight() const { return layout().textHeight; }
    const TextLayout& layout() const { return layout_; }
    std::string linkAt(double lx, double ly) const;

    Rect contentBounds() const override;
    bool containsLocalPoint(double lx, double ly) const override { return contentBounds().contains(lx, ly); }

private:
    struct Span {
        std::string text;
        TextFormat format;
        std::string href;
        bool lineBreak = false;
    };
    void parseMarkup(const std::string& markup);
    void relayout();

    std::string plain_;
    std::vector<Span> spans_;
    TextFormat format_;
    AutoSize autoSize_ = AutoSize::None;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool html_ = false;
    std::string markup_;
    double boxW_ = 100, boxH_ = 100;
    TextLayout layout_;
};

}  // namespace rt
