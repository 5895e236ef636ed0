/*
 * Turns plain text or markup into styled spans, then lays those spans out as positioned runs
 * inside a box. Setting text or the default format rebuilds the spans first; changes to wrapping,
 * auto size or the box only repeat the layout from the spans already there. Font measurements come
 * from the runtime's text engine, so the runtime must be reachable even while a field is being
 * constructed. Link lookup reads the finished runs and therefore always matches the latest layout.
 */
#include "runtime/TextField.h"

#include <cstdlib>

#include "runtime/Runtime.h"

namespace rt {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so an accented letter stored
// in two bytes counts once. Four characters at size 10 measure 22, or 24 in bold.
double FallbackTextEngine::measure(const std::string&, double size, bool bold, std::string_view utf8) {
    size_t chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars * size * (bold ? 0.6 : 0.55);
}

TextField::TextField() { relayout(); }

void TextField::setText(const std::string& t) {
    html_ = false;
    plain_ = t;
    spans_.clear();
    // Plain text still breaks at new lines.
    size_t start = 0;
    // Runs one step past the end so that the piece after the last break is stored too: "a\nb"
    // becomes "a", a break, "b".
    for (size_t i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == '\n' || t[i] == '\r') {
            spans_.push_back({t.substr(start, i - start), format_, "", false});
            if (i < t.size()) spans_.push_back({"", format_, "", true});
            start = i + 1;
        }
    }
    relayout();
}

void TextField::setHtmlText(const std::string& markup) {
    html_ = true;
    markup_ = markup;
    parseMarkup(markup);
    relayout();
}

// Spans hold copies of the format, so they must be rebuilt from the stored source, not just laid
// out again. Passing the member to its own setter works because assigning a string to itself
// leaves it unchanged.
void TextField::setDefaultTextFormat(const TextFormat& f) {
    format_ = f;
    if (html_)
        setHtmlText(markup_);
    else
        setText(plain_);
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    relayout();
}

void TextField::setWordWrap(bool w) {
    wordWrap_ = w;
    relayout();
}

// With auto size on, the layout replaces the height given here, and the width as well unless word
// wrap is on.
void TextField::setBoxSize(double w, double h) {
    boxW_ = w;
    boxH_ = h;
    relayout();
}

double TextField::boxWidth() const { return boxW_; }
double TextField::boxHeight() const { return boxH_; }

Rect TextField::contentBounds() const { return {0, 0, boxW_, boxH_}; }

// Takes a point in the field's own coordinates. The right and bottom edges are exclusive, so two
// runs that touch never both claim a point. Empty when no link is hit.
std::string TextField::linkAt(double lx, double ly) const {
    for (auto& r : layout_.runs) {
        if (r.href.empty()) continue;
        double h = Runtime::get().textEngine().metrics(r.format.font, r.format.size, r.format.bold).lineHeight();
        if (lx >= r.x && lx < r.x + r.width && ly >= r.y && ly < r.y + h) return r.href;
    }
    return {};
}

namespace {

// Reads a quoted or bare attribute value; a missing attribute gives an empty string, which callers
// treat as "keep the inherited value".
std::string attr(const std::string& tag, const std::string& key) {
    size_t p = tag.find(key + "=");
    if (p == std::string::npos) return {};
    p += key.size() + 1;
    if (p >= tag.size()) return {};
    char q = tag[p];
    if (q == '"' || q == '\'') {
        size_t e = tag.find(q, p + 1);
        return tag.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1);
    }
    size_t e = tag.find_first_of(" >/", p);
    return tag.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

// Works in one pass and never rescans its output, so "&amp;lt;" becomes the text "&lt;" and not
// "<". Unknown entities stay as written.
std::string decodeEntities(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            static const std::pair<const char*, const char*> ents[] = {
                {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}};
            bool done = false;
            for (auto& [k, v] : ents) {
                if (s.compare(i, std::char_traits<char>::length(k), k) == 0) {
                    out += v;
                    i += std::char_traits<char>::length(k) - 1;
                    done = true;
                    break;
                }
            }
            if (done) continue;
        }
        out += s[i];
    }
    return out;
}

}  // namespace

// Each styling tag pushes a full copy of the current format and its closing tag pops one. The pop
// doesn't check which tag made the entry, so tags must be properly nested. The bottom entry is the
// default format and stays, whatever stray closing tags appear.
void TextField::parseMarkup(const std::string& m) {
    spans_.clear();
    plain_.clear();
    std::vector<TextFormat> stack{format_};
    std::vector<std::string> links{""};
    size_t i = 0;
    std::string text;
    auto flush = [&] {
        if (!text.empty()) {
            std::string t = decodeEntities(text);
            plain_ += t;
            spans_.push_back({t, stack.back(), links.back(), false});
            text.clear();
        }
    };
    bool firstParagraph = true;
    while (i < m.size()) {
        if (m[i] != '<') {
            // Line ends in the markup source are dropped; breaks come from br and p tags.
            if (m[i] != '\n' && m[i] != '\r') text += m[i];
            ++i;
            continue;
        }
        size_t e = m.find('>', i);
        if (e == std::string::npos) {  // a stray '<' is shown as text
            text += m.substr(i);
            break;
        }
        // Text gathered so far belongs to the style before this tag, so it is stored before the
        // stack changes. Entities are decoded only then, so a decoded '<' cannot open a tag.
        flush();
        std::string tag = m.substr(i + 1, e - i - 1);
        i = e + 1;
        bool closing = !tag.empty() && tag[0] == '/';
        std::string nm;
        for (char c : tag.substr(closing ? 1 : 0)) {
            if (c == ' ' || c == '/') break;
            nm += char(std::tolower(static_cast<unsigned char>(c)));
        }
        if (nm == "br") {
            spans_.push_back({"", stack.back(), "", true});
            plain_ += "\n";
            continue;
        }
        if (closing) {
            if (nm == "a" && links.size() > 1) links.pop_back();
            if ((nm == "b" || nm == "i" || nm == "u" || nm == "font" || nm == "a" || nm == "p" || nm == "span") &&
                stack.size() > 1)
                stack.pop_back();
            continue;
        }
        TextFormat f = stack.back();
        if (nm == "b")
            f.bold = true;
        else if (nm == "i")
            f.italic = true;
        else if (nm == "u")
            f.underline = true;
        else if (nm == "font") {
            std::string c = attr(tag, "color");
            // Hexadecimal with or without the '#': "#FF0000" and "FF0000" both give 0xFF0000.
            if (!c.empty()) f.color = std::uint32_t(std::strtoul(c.c_str() + (c[0] == '#' ? 1 : 0), nullptr, 16));
            std::string s = attr(tag, "size");
            if (!s.empty()) f.size = std::atof(s.c_str());
            std::string face = attr(tag, "face");
            if (!face.empty()) f.font = face;
        } else if (nm == "a") {
            links.push_back(attr(tag, "href"));
            if (linkColor) f.color = *linkColor;
        } else if (nm == "p") {
            // The break goes before every paragraph but the first, and a closing p adds none, so
            // two paragraphs give one break and no blank line at the end.
            if (!firstParagraph) {
                spans_.push_back({"", stack.back(), "", true});
                plain_ += "\n";
            }
            firstParagraph = false;
            std::string a = attr(tag, "align");
            if (a == "center")
                f.align = TextAlign::Center;
            else if (a == "right")
                f.align = TextAlign::Right;
            else if (a == "left")
                f.align = TextAlign::Left;
        } else if (nm != "span") {
            continue;  // unknown tags are ignored, their text still shows
        }
        stack.push_back(f);
    }
    flush();
}

// Works in two passes: runs are first placed from x = 0 at the top of their line, then shifted
// once the final box width and each line's full width and ascent are known.
void TextField::relayout() {
    TextEngine& eng = Runtime::get().textEngine();
    layout_.runs.clear();
    const bool wrap = wordWrap_;
    const double maxW = boxW_ - 2 * GUTTER;

    struct Line {
        size_t first, last;
        double width, ascent, height;
        TextAlign align;
    };
    std::vector<Line> lines;
    double lineY = GUTTER;
    double lineX = 0;
    size_t lineStart = 0;
    double lineAscent = 0, lineHeight = 0;
    TextAlign lineAlign = format_.align;

    auto endLine = [&] {
        // Nothing gave the line a height, as with a blank line or empty text, so the default
        // format supplies one.
        if (lineHeight == 0) {
            FontMetrics fm = eng.metrics(format_.font, format_.size, format_.bold);
            lineAscent = fm.ascent;
            lineHeight = fm.lineHeight() + format_.leading;
        }
        lines.push_back({lineStart, layout_.runs.size(), lineX, lineAscent, lineHeight, lineAlign});
        lineY += lineHeight;
        lineX = 0;
        lineStart = layout_.runs.size();
        lineAscent = lineHeight = 0;
    };

    auto place = [&](const std::string& word, const Span& sp) {
        FontMetrics fm = eng.metrics(sp.format.font, sp.format.size, sp.format.bold);
        double w = eng.measure(sp.format.font, sp.format.size, sp.format.bold, word) +
            sp.format.letterSpacing * double(word.size());
        // The first run on a line decides the alignment of the whole line.
        if (lineStart == layout_.runs.size()) lineAlign = sp.format.align;
        TextRun r{word, lineX, lineY, w, fm.ascent, sp.format, sp.href};
        layout_.runs.push_back(std::move(r));
        lineX += w;
        lineAscent = std::max(lineAscent, fm.ascent);
        lineHeight = std::max(lineHeight, fm.lineHeight() + sp.format.leading);
    };

    for (auto& sp : spans_) {
        if (sp.lineBreak) {
            endLine();
            continue;
        }
        if (!wrap) {
            if (!sp.text.empty()) place(sp.text, sp);
            continue;
        }
        // Word wrap: break before a word that would pass the box edge.
        size_t p = 0;
        while (p < sp.text.size()) {
            size_t sEnd = sp.text.find(' ', p);
            // The word keeps its trailing space, so the gap is part of the run. The fit test below
            // uses the trimmed width, so a space that passes the edge does not push its word down.
            std::string word = sp.text.substr(p, sEnd == std::string::npos ? std::string::npos : sEnd - p + 1);
            p = sEnd == std::string::npos ? sp.text.size() : sEnd + 1;
            std::string trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            double wt = eng.measure(sp.format.font, sp.format.size, sp.format.bold, trimmed);
            // With 60 used of 100, a word 40 wide stays and one of 41 wraps. A word wider than the
            // box is still placed when it starts a line, since breaking there would only add an
            // empty line.
            if (lineX > 0 && lineX + wt > maxW) endLine();
            place(word, sp);
        }
    }
    // Closes the line still open after the last span, so even an empty field has one line and a
    // height.
    endLine();

    double textW = 0, textH = 0;
    for (auto& l : lines) {
        textW = std::max(textW, l.width);
        textH += l.height;
    }
    layout_.textWidth = textW;
    layout_.textHeight = textH;

    if (autoSize_ != AutoSize::None) {
        double newW = wrap ? boxW_ : textW + 2 * GUTTER;
        double oldW = boxW_;
        // Without wrapping the box shrinks or grows to its text, and x moves to hold the anchor:
        // from 100 to 60 wide, Center adds 20 to x and Right adds 40. With wrapping the width is
        // fixed and only the height follows. This must come before alignment, which uses the new
        // width.
        if (!wrap) {
            if (autoSize_ == AutoSize::Center)
                x += (oldW - newW) / 2;
            else if (autoSize_ == AutoSize::Right)
                x += oldW - newW;
            boxW_ = newW;
        }
        boxH_ = textH + 2 * GUTTER;
    }

    // Horizontal alignment inside the box, and the baseline of each run.
    double inner = boxW_ - 2 * GUTTER;
    for (auto& l : lines) {
        double off = GUTTER;
        if (l.align == TextAlign::Center)
            off += (inner - l.width) / 2;
        else if (l.align == TextAlign::Right)
            off += inner - l.width;
        for (size_t i = l.first; i < l.last; ++i) {
            auto& r = layout_.runs[i];
            r.x += off;
            // A run with ascent 9 beside one with ascent 18 moves down by 9, and its y remains the
            // top of the run.
            r.y += l.ascent - r.ascent;  // runs share the line's baseline
        }
    }
    touchContent();
}

}  // namespace rt
