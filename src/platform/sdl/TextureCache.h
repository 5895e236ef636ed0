#pragma once
// Textures of pictures, one entry per BitmapData (by uid), uploaded on first use and again when the
// picture's version changes. Pictures larger than the renderer allows are cut into tiles. Entries
// of pictures that died are dropped by sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/BitmapData.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class TextureCache {
public:
    struct Tile {
        SDL_Texture* tex;
        int x, y, w, h;
        bool opaque;  // every pixel fully opaque: may be drawn without blending
    };
    struct Entry {
        std::weak_ptr<rt::BitmapData> data;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        std::vector<Tile> tiles;
    };

    explicit TextureCache(SDL_Renderer* r);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Entry* get(const rt::BitmapDataPtr& bd);
    void sweep();
    void clear();
    std::size_t uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }

    // A static texture from straight-alpha ARGB pixels (nullptr on failure).
    static SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const std::uint32_t* pixels, int pitchPixels);

    // True when every pixel of the w x h block (rows pitch apart) has alpha 255.
    static bool opaqueRows(const std::uint32_t* p, int w, int h, int pitch);

private:
    void upload(Entry& e, const rt::BitmapData& bd);
    static void destroy(Entry& e);

    SDL_Renderer* renderer_;
    int maxW_ = 0, maxH_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::size_t uploads_ = 0;
};

}  // namespace plat
