#include "platform/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace plat {

namespace {
// Gives the whole pages inside [p, p + bytes) back to the system (Linux): they read as zero after.
void releasePages(void* p, std::size_t bytes) {
#if defined(__linux__)
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(p) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(p) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)p;
    (void)bytes;
#endif
}
}  // namespace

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
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, std::max(1, w), std::max(1, h));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (pixels && w > 0 && h > 0) SDL_UpdateTexture(t, nullptr, pixels, pitchPixels * 4);
    return t;
}

bool TextureCache::emptyRows(const std::uint32_t* p, int w, int h, int pitchPixels) {
    for (int y = 0; y < h; ++y, p += pitchPixels) {
        std::uint32_t any = 0;
        for (int x = 0; x < w; ++x) any |= p[x];
        if (any >> 24) return false;
    }
    return true;
}

bool TextureCache::opaqueRows(const std::uint32_t* p, int w, int h, int pitchPixels) {
    for (int y = 0; y < h; ++y, p += pitchPixels) {
        std::uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x) all &= p[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

void TextureCache::cut(Entry& e, int w, int h, int tileW, int tileH) {
    destroy(e);
    for (int y = 0; y < h; y += tileH)
        for (int x = 0; x < w; x += tileW)
            e.tiles.push_back({nullptr, x, y, std::min(tileW, w - x), std::min(tileH, h - y), false, 0});
    e.w = w;
    e.h = h;
}

void TextureCache::upload(Entry& e, const rt::BitmapData& bd) {
    if (bd.pixelsDiscarded()) return;  // nothing left to upload; the texture stays as it was
    const int w = bd.width(), h = bd.height();
    if (e.tiled) {
        // Tiles are made again from the new pixels when next drawn.
        if (e.w != w || e.h != h) cut(e, w, h, std::min(TILE, maxW_), std::min(TILE, maxH_));
        for (auto& t : e.tiles) {
            if (t.tex) SDL_DestroyTexture(t.tex);
            t.tex = nullptr;
            t.empty = false;
        }
        e.version = bd.version();
        return;
    }
    if (e.w != w || e.h != h || e.tiles.empty()) {
        cut(e, w, h, maxW_, maxH_);
        for (auto& t : e.tiles) t.tex = makeTexture(renderer_, t.w, t.h, nullptr, 0);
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
    } else if (it->second.tiled && !it->second.whole) {
        // First drawn as a bitmap, now wanted whole (a mesh): upload it all from here on.
        it->second.tiled = false;
        destroy(it->second);
        upload(it->second, *bd);
    } else if (it->second.version != bd->version()) {
        upload(it->second, *bd);
    }
    it->second.used = now_;
    return &it->second;
}

TextureCache::Entry* TextureCache::getTiled(const rt::BitmapDataPtr& bd) {
    if (!bd || bd->width() <= 0 || bd->height() <= 0) return nullptr;
    auto it = entries_.find(bd->uid());
    if (it == entries_.end()) {
        // Only pictures that are only ever drawn (level artwork, backdrops): sheets are drawn a
        // frame at a time, scaled and smoothed, and a frame must not be split across tiles.
        const bool big = bd->width() > TILE || bd->height() > TILE;
        if (!big || !bd->discardAfterUpload || bd->pixelsDiscarded()) return const_cast<Entry*>(get(bd));
        it = entries_.emplace(bd->uid(), Entry{}).first;
        it->second.data = bd;
        it->second.tiled = true;
        upload(it->second, *bd);
        if (wholeTiles_) makeAllTiles(it->second, *bd);
    } else if (it->second.version != bd->version()) {
        upload(it->second, *bd);
    }
    it->second.used = now_;
    return &it->second;
}

void TextureCache::makeAllTiles(Entry& e, rt::BitmapData& bd) {
    const int w = bd.width();
    int bandTop = 0;
    auto giveBack = [&](int bandBottom) {
        // Rows already made into tiles are not read again: their memory goes back to the system
        // now, so the picture and its tiles are never all held at once.
        releasePages(bd.data() + std::size_t(bandTop) * w, std::size_t(bandBottom - bandTop) * w * 4);
        bandTop = bandBottom;
    };
    for (auto& t : e.tiles) {
        if (t.y != bandTop) giveBack(t.y);
        const std::uint32_t* src = bd.data() + std::size_t(t.y) * w + t.x;
        t.empty = emptyRows(src, t.w, t.h, w);
        if (!t.empty) {
            t.tex = makeTexture(renderer_, t.w, t.h, src, w);
            t.opaque = opaqueRows(src, t.w, t.h, w);
            ++uploads_;
        }
    }
    bd.discardPixels();
    e.whole = true;
}

SDL_Texture* TextureCache::texture(Entry& e, Tile& t, std::uint64_t frame) {
    t.used = frame;
    if (t.tex || !e.tiled || t.empty || e.whole) return t.tex;
    auto bd = e.data.lock();
    if (!bd || bd->pixelsDiscarded()) return nullptr;
    const std::uint32_t* src = bd->data() + std::size_t(t.y) * bd->width() + t.x;
    // A clear tile (the sky above a level's ground) would only blend nothing over the picture.
    if (emptyRows(src, t.w, t.h, bd->width())) {
        t.empty = true;
        return nullptr;
    }
    t.tex = makeTexture(renderer_, t.w, t.h, src, bd->width());
    t.opaque = opaqueRows(src, t.w, t.h, bd->width());
    ++uploads_;
    return t.tex;
}

void TextureCache::sweep(std::uint64_t frame) {
    const std::uint64_t old = frame > KEEP_UNUSED ? frame - KEEP_UNUSED : 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.data.expired()) {
            destroy(e);
            it = entries_.erase(it);
            continue;
        }
        if (!e.tiled && e.used < old) {
            auto bd = e.data.lock();
            if (!bd->pixelsDiscarded()) {
                destroy(e);
                it = entries_.erase(it);
                continue;
            }
        }
        if (e.tiled && !e.whole)
            for (auto& t : e.tiles)
                if (t.tex && t.used < old) {
                    SDL_DestroyTexture(t.tex);
                    t.tex = nullptr;
                }
        ++it;
    }
}

std::size_t TextureCache::liveTiles() const {
    std::size_t n = 0;
    for (auto& [k, e] : entries_)
        for (auto& t : e.tiles) n += t.tex != nullptr;
    return n;
}

}  // namespace plat
