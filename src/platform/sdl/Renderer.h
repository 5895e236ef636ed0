#pragma once
// Draws the display tree onto an SDL_Renderer. Objects become textured or coloured triangles with
// their full nested transform (SDL_RenderGeometry), batched while texture and blend mode stay the
// same. Pictures, text, shapes and filtered objects are cached between frames (keyed on ids and
// content versions), so an idle scene neither uploads nor allocates.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/ShapeTessellator.h"
#include "platform/sdl/TextureCache.h"
#include "runtime/DisplayObject.h"
#include "runtime/Geometry.h"
#include "runtime/Mesh.h"

namespace rt {
class Bitmap;
class Graphics;
class TextField;
}  // namespace rt

namespace plat {

class Renderer {
public:
    Renderer(SDL_Renderer* r, int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to black and draws root and everything under it.
    void render(rt::DisplayObject& root);
    // Draws obj (without its own transform, alpha and filters) over the picture, at its origin.
    void drawToBitmap(rt::DisplayObject& obj, rt::BitmapData& out);

    // The tree as it would show on a black window, as opaque ARGB pixels (w x h).
    bool snapshot(rt::DisplayObject& root, int w, int h, std::vector<std::uint32_t>& out);

    // For tests and the debug overlay.
    std::size_t filterRenders() const { return filterRenders_; }
    std::size_t textRenders() const { return textRenders_; }
    std::size_t textureUploads() const { return textures_.uploads(); }
    std::size_t cachedTextures() const { return textures_.size(); }
    std::size_t liveTiles() const { return textures_.liveTiles(); }
    std::size_t geometryCalls() const { return geometryCalls_; }
    // Rectangles drawn as one fill or one copy instead of two triangles (see fillRect()).
    std::size_t rectFills() const { return rectFills_; }
    // See TextureCache::setWholeTiles().
    void setWholeTiles(bool on) { textures_.setWholeTiles(on); }
    // Off: every shape goes through the triangles (to compare the two ways in tests).
    void setRectFills(bool on) { rectFills_on_ = on; }

private:
    struct Cached {
        SDL_Texture* tex = nullptr;
        std::uint64_t key = 0;
        float x = 0, y = 0;
        int w = 0, h = 0;
        std::uint64_t stamp = 0;
    };
    struct ShapeEntry {
        std::uint64_t version = 0;
        std::vector<ShapeVertex> tris;
        rt::Rect bounds;
        std::uint64_t stamp = 0;
        bool rect = false;  // one colour, two triangles that split bounds along a diagonal
    };

    void drawObject(rt::DisplayObject& o, const rt::Matrix& parent, float alpha, bool add);
    void drawContent(rt::DisplayObject& o, const rt::Matrix& m, float alpha, bool add);
    void drawBitmap(const rt::Bitmap& b, const rt::Matrix& m, float alpha, bool add);
    void drawGraphics(std::uint64_t id, const rt::Graphics& g, const rt::Matrix& m, float alpha, bool add);
    void drawText(rt::TextField& t, const rt::Matrix& m, float alpha, bool add);
    void drawMesh(const rt::Mesh& mesh, const rt::Matrix& m, float alpha, bool add);
    void drawFiltered(rt::DisplayObject& o, const rt::Matrix& m, float alpha, bool add);
    // Renders o's subtree (o's own transform left out) shifted by (-ox, -oy) into w x h premultiplied
    // ARGB pixels.
    bool capture(rt::DisplayObject& o, double ox, double oy, int w, int h, std::vector<std::uint32_t>& pixels);

    void batch(SDL_Texture* tex, bool add, bool smooth, bool opaque = false);
    void flush();
    void vertex(const rt::Matrix& m, float x, float y, float u, float v, SDL_Color c);
    void meshTriangle(const rt::Matrix& m, const rt::MeshVertex* tri, float texW, float texH, bool repeat, float alpha);
    void quad(const rt::Matrix& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              SDL_Color c);
    bool culled(const rt::Matrix& m, const rt::Rect& local) const;
    bool fillRect(const ShapeEntry& s, const rt::Matrix& m, float alpha, bool add);
    void sweep();

    SDL_Renderer* r_;
    int width_, height_;
    TextureCache textures_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batchTex_ = nullptr;
    bool batchAdd_ = false, batchSmooth_ = false, batchOpaque_ = false;
    rt::Rect cull_;
    rt::DisplayObject* captureRoot_ = nullptr;
    std::unordered_map<std::uint64_t, Cached> texts_, filtered_;
    std::unordered_map<std::uint64_t, ShapeEntry> shapes_;
    std::vector<std::uint32_t> scratch_;
    std::vector<rt::MeshVertex> clipA_, clipB_;
    // A picture of one colour that translucent rectangles are copied from (see fillRect()).
    SDL_Texture* wash_ = nullptr;
    int washW_ = 0, washH_ = 0, washFilledW_ = 0, washFilledH_ = 0;
    std::uint32_t washColour_ = 0;
    std::uint64_t washUsed_ = 0;
    bool rectFills_on_ = true;
    std::uint64_t frame_ = 0;
    std::size_t filterRenders_ = 0, textRenders_ = 0, geometryCalls_ = 0, rectFills_ = 0;
};

}  // namespace plat
