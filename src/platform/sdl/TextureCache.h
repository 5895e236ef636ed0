#pragma once
// Textures of pictures, one entry per BitmapData (by uid), uploaded on first use and again when the
// picture's version changes. Entries of pictures that died are dropped by sweep().
//
// Pictures that are only ever drawn (discardAfterUpload: level artwork, backdrops) and larger than
// TILE either way are cut into TILE-square tiles that are uploaded only when on screen and dropped
// again once unused for a while: texture memory follows the window, not the world. Such pictures
// keep their pixels instead (they are the source of the tiles), so a level never holds a picture
// and its whole texture at once; smaller ones give their pixels up after upload.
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
    static constexpr int TILE = 128;
    static constexpr std::uint64_t KEEP_UNUSED = 120;  // frames a tile stays after it was last drawn

    struct Tile {
        SDL_Texture* tex;
        int x, y, w, h;
        bool opaque;  // every pixel fully opaque: may be drawn without blending
        std::uint64_t used = 0;  // frame it was last drawn (tiled pictures)
        bool empty = false;  // every pixel fully transparent: never uploaded nor drawn (tiled pictures)
    };
    struct Entry {
        std::weak_ptr<rt::BitmapData> data;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        bool tiled = false;  // tiles are uploaded when drawn (see texture())
        std::uint64_t used = 0;  // frame it was last asked for
        bool whole = false;  // tiled, all made at once from pixels since given up (see setWholeTiles())
        std::vector<Tile> tiles;
    };

    explicit TextureCache(SDL_Renderer* r);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture as one texture (or, past the renderer's limit, as fixed tiles), all uploaded.
    const Entry* get(const rt::BitmapDataPtr& bd);
    // The picture for drawing as a bitmap: large ones come as tiles whose textures texture() makes.
    Entry* getTiled(const rt::BitmapDataPtr& bd);
    // A tile's texture, uploaded now if it is not there; stamps it as used in this frame. Null for
    // a tile with nothing to show.
    SDL_Texture* texture(Entry& e, Tile& t, std::uint64_t frame);
    // The frame being drawn: entries asked for from now on are stamped with it.
    void beginFrame(std::uint64_t frame) { now_ = frame; }
    // Drops entries of dead pictures, and tiles unused since before frame - KEEP_UNUSED; also the
    // texture of a whole picture unused that long which still has its pixels to make it again
    // from (the menu's pictures while a level plays).
    void sweep(std::uint64_t frame = 0);
    // For a renderer whose textures are plain memory (SDL's software one): the tiles of a picture
    // drawn as tiles are all made the first time it is drawn, and the picture gives its pixels up.
    // Holding the tiles on screen beside the pixels they came from would hold those twice.
    void setWholeTiles(bool on) { wholeTiles_ = on; }
    void clear();
    std::size_t uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }
    // Tiles that currently hold a texture (for tests and the benchmarks).
    std::size_t liveTiles() const;

    // A static texture from straight-alpha ARGB pixels (nullptr on failure).
    static SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const std::uint32_t* pixels, int pitchPixels);
    // True when every pixel of the w x h block (rows pitch apart) has alpha 255.
    static bool opaqueRows(const std::uint32_t* p, int w, int h, int pitchPixels);
    // True when every pixel of the block has alpha 0.
    static bool emptyRows(const std::uint32_t* p, int w, int h, int pitchPixels);

private:
    void upload(Entry& e, const rt::BitmapData& bd);
    void cut(Entry& e, int w, int h, int tileW, int tileH);
    void makeAllTiles(Entry& e, rt::BitmapData& bd);
    static void destroy(Entry& e);

    SDL_Renderer* renderer_;
    int maxW_ = 0, maxH_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::size_t uploads_ = 0;
    bool wholeTiles_ = false;
    std::uint64_t now_ = 0;
};

}  // namespace plat
