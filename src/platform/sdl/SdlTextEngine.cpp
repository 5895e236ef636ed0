/*
 * Answers font and text-size questions with SDL_ttf fonts opened from memory, and falls back to
 * estimate_ when none can be opened. Font files come in through addFontFile; font then opens an
 * object per name, pixel size and bold flag and caches it in fonts_, and metrics and measure both
 * go through it. Open fonts go on reading from the buffers in files_, so those bytes must stay in
 * place until the fonts are closed.
 */
#include "platform/sdl/SdlTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/services/TraceConsole.h"

namespace plat {

namespace {
struct Named {
    const char* name;
    SdlTextEngine::Face face;
};
// The game's font names and the files the build gives them.
const Named kFaces[] = {
    {"_arabolic", {"arabolic", "arabolic-bold", true}},
    {"_CMONNEAR", {"cmonnear", "cmonnear", true}},
};
}  // namespace

SdlTextEngine::SdlTextEngine() {
    if (!TTF_WasInit()) TTF_Init();
}

SdlTextEngine::~SdlTextEngine() {
    // Unknown names share the default font's object: close each object once.
    for (auto& [k, f] : fonts_)
        if (faceFor(std::get<0>(k))) TTF_CloseFont(f);
}

// 12.4 gives 12; 0.3 rounds to 0 and is raised to 1.
int SdlTextEngine::pixelSize(double size) { return std::max(1, int(std::lround(size))); }

bool SdlTextEngine::addFontFile(const std::string& stem, std::vector<std::uint8_t> bytes, std::string* reason) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // A trial open at size 12, closed again below. The 1 hands rw over to SDL_ttf, which frees it
    // even on failure.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, 12) : nullptr;
    if (!f) {
        if (reason) *reason = std::string("cannot open font (") + TTF_GetError() + ")";
        return false;
    }
    TTF_CloseFont(f);
    files_[stem] = std::move(bytes);
    return true;
}

const SdlTextEngine::Face* SdlTextEngine::faceFor(const std::string& name) {
    for (auto& f : kFaces)
        if (name == f.name) return &f.face;
    return nullptr;
}

TTF_Font* SdlTextEngine::font(const std::string& name, double size, bool bold) {
    const int px = pixelSize(size);
    auto key = std::make_tuple(name, px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    const Face* face = faceFor(name);
    if (!face) {
        if (warned_.insert(name).second) svc::TraceConsole::trace("unknown font " + name + ", using " + DEFAULT_FONT);
        // Recurses one level at most, because DEFAULT_FONT is itself in kFaces.
        TTF_Font* f = font(DEFAULT_FONT, size, bold);
        if (f) fonts_[key] = f;  // shared with the default entry; closed once below
        return f;
    }
    const char* file = bold ? face->bold : face->regular;
    bool synthetic = false;
    auto data = files_.find(file);
    // Without the bold file the regular one stands in, and SDL_ttf thickens it.
    if (data == files_.end() && bold) {
        data = files_.find(face->regular);
        synthetic = true;
    }
    // The miss is not cached, so a file added later is found on the next call.
    if (data == files_.end()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data->second.data(), int(data->second.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) return nullptr;
    if (bold && (synthetic || !face->boldFileIsBold)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_[key] = f;
    return f;
}

rt::FontMetrics SdlTextEngine::metrics(const std::string& name, double size, bool bold) {
    TTF_Font* f = font(name, size, bold);
    if (!f) return estimate_.metrics(name, size, bold);
    // SDL_ttf gives the descent as a negative number; it is returned as a positive distance.
    return {double(TTF_FontAscent(f)), double(-TTF_FontDescent(f))};
}

double SdlTextEngine::measure(const std::string& name, double size, bool bold, std::string_view utf8) {
    TTF_Font* f = font(name, size, bold);
    if (!f) return estimate_.measure(name, size, bold, utf8);
    if (utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return estimate_.measure(name, size, bold, utf8);
    return w;
}

bool SdlTextEngine::hasFont(const std::string& name) const {
    for (auto& n : kFaces)
        if (name == n.name) return files_.count(n.face.regular) > 0;
    return false;
}

}  // namespace plat
