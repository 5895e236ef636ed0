#pragma once
// Font metrics and glyph rendering from the game's two embedded fonts (SDL_ttf). The loader hands
// over each font file's bytes; font objects are opened on first use per (name, pixel size, bold).
// An unknown font name is drawn with "_arabolic" (one trace line per name).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/TextEngine.h"

typedef struct _TTF_Font TTF_Font;

namespace plat {

class SdlTextEngine : public rt::TextEngine {
public:
    static constexpr const char* DEFAULT_FONT = "_arabolic";

    SdlTextEngine();
    ~SdlTextEngine() override;
    SdlTextEngine(const SdlTextEngine&) = delete;
    SdlTextEngine& operator=(const SdlTextEngine&) = delete;

    // Keeps the bytes of a font file under its file stem ("arabolic", "cmonnear", ...). Checks that
    // SDL_ttf can open it.
    bool addFontFile(const std::string& stem, std::vector<std::uint8_t> bytes, std::string* reason);

    rt::FontMetrics metrics(const std::string& font, double size, bool bold) override;
    double measure(const std::string& font, double size, bool bold, std::string_view utf8) override;
    bool hasFont(const std::string& font) const override;

    // The font to render with (nullptr when no font file is loaded at all).
    TTF_Font* font(const std::string& name, double size, bool bold);
    static int pixelSize(double size);

    struct Face {
        const char* regular;
        const char* bold;
        bool boldFileIsBold;  // the file already draws bold: no synthetic emboldening
    };

private:
    static const Face* faceFor(const std::string& name);

    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
    std::set<std::string> warned_;
    rt::FallbackTextEngine estimate_;
};

}  // namespace plat
