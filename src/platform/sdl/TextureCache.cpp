#include "platform/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace plat {

TextureCache::TextureCache(SDL_Renderer* r) : renderer_(r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        maxW_ = info.max_texture_width;
        maxH_ = info.max_texture_height;
    }
    // 0 means no limit (the software renderer).
    if (maxW_ <= 0) maxW_ = 1 << 30;
    if (maxH_ <= 0) maxH_ = 1 << 30;
    entries_.reserve(256);
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [k, e] : entries_) destroy(e);
    entries_.clear();
}

void TextureCache::destroy(Entry& e) {
    for (auto& t : e.tiles)
        if (t.tex) SDL_DestroyTexture(t.tex);
    e.tiles.clear();
}

SDL_Texture* TextureCache::makeTexture(SDL_Renderer* r, int w, int h, const std::uint32_t* pixels, int pitchPixels) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, std::max(1, w), std::max(1, h));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (pixels && w > 0 && h > 0) SDL_UpdateTexture(t, nullptr, pixels, pitchPixels * 4);
    return t;
}

bool TextureCache::opaqueRows(const std::uint32_t* p, int w, int h, int pitch) {
    for (int y = 0; y < h; ++y, p += pitch) {
        std::uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x) all &= p[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

void TextureCache::upload(Entry& e, const rt::BitmapData& bd) {
    if (bd.pixelsDiscarded()) return;  // nothing left to upload; the texture stays as it was
    const int w = bd.width(), h = bd.height();
    if (e.w != w || e.h != h || e.tiles.empty()) {
        destroy(e);
        for (int y = 0; y < h; y += maxH_)
            for (int x = 0; x < w; x += maxW_) {
                int tw = std::min(maxW_, w - x), th = std::min(maxH_, h - y);
                e.tiles.push_back({makeTexture(renderer_, tw, th, nullptr, 0), x, y, tw, th, false});
            }
        e.w = w;
        e.h = h;
    }
    for (auto& t : e.tiles) {
        const std::uint32_t* src = bd.data() + std::size_t(t.y) * w + t.x;
        if (t.tex) SDL_UpdateTexture(t.tex, nullptr, src, w * 4);
        // Looked at once per upload: far backdrops and skies are opaque and fill the most pixels.
        t.opaque = opaqueRows(src, t.w, t.h, w);
    }
    e.version = bd.version();
    ++uploads_;
}

const TextureCache::Entry* TextureCache::get(const rt::BitmapDataPtr& bd) {
    if (!bd || bd->width() <= 0 || bd->height() <= 0) return nullptr;
    auto it = entries_.find(bd->uid());
    if (it == entries_.end()) {
        it = entries_.emplace(bd->uid(), Entry{}).first;
        it->second.data = bd;
        upload(it->second, *bd);
        if (bd->discardAfterUpload) bd->discardPixels();
    } else if (it->second.version != bd->version()) {
        upload(it->second, *bd);
    }
    return &it->second;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.data.expired()) {
            destroy(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat
