#pragma once
// Font metrics for laying out text. The platform layer installs one backed by the real fonts; the
// fallback estimates widths so layout code runs in tests without any font file.
#include <string>
#include <string_view>

namespace rt {

struct FontMetrics {
    double ascent = 0, descent = 0;
    double lineHeight() const { return ascent + descent; }
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    virtual FontMetrics metrics(const std::string& font, double size, bool bold) = 0;
    virtual double measure(const std::string& font, double size, bool bold, std::string_view utf8) = 0;
    virtual bool hasFont(const std::string& font) const = 0;
};

class FallbackTextEngine : public TextEngine {
public:
    FontMetrics metrics(const std::string&, double size, bool) override { return {size * 0.9, size * 0.25}; }
    double measure(const std::string&, double size, bool bold, std::string_view utf8) override;
    bool hasFont(const std::string&) const override { return true; }
};

}  // namespace rt
