#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/FilterPainter.h"
#include "platform/sdl/PixelOps.h"
#include "platform/sdl/SdlTextEngine.h"
#include "platform/sdl/TextRasterizer.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"

namespace plat {

namespace {

constexpr std::uint64_t SWEEP_EVERY = 120;  // frames; cache entries unused this long are dropped
constexpr int MAX_CAPTURE = 4096;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }
std::uint64_t bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

const rt::Graphics* graphicsOf(const rt::DisplayObject& o) {
    if (o.kind() == rt::DisplayObject::Kind::Shape) return &static_cast<const rt::Shape&>(o).graphics;
    if (o.kind() == rt::DisplayObject::Kind::Container)
        if (auto* s = dynamic_cast<const rt::Sprite*>(&o)) return &s->graphics;
    return nullptr;
}

// Everything that changes what a subtree draws in its own space; the root's own placement and
// alpha are left out (they apply when the cached picture is drawn).
void hashSubtree(const rt::DisplayObject& o, bool root, std::uint64_t& h) {
    h = mix(h, o.id());
    h = mix(h, o.contentVersion());
    if (!root) {
        for (double d : {o.x, o.y, o.scaleX, o.scaleY, o.rotation, o.alpha}) h = mix(h, bits(d));
        h = mix(h, std::uint64_t(o.visible) | (std::uint64_t(o.blendMode == rt::BlendMode::Add) << 1));
    }
    for (auto& f : o.filters) {
        h = mix(h,
                std::uint64_t(f.type) | (std::uint64_t(f.quality) << 8) | (std::uint64_t(f.inner) << 16) |
                    (std::uint64_t(f.knockout) << 17) | (std::uint64_t(f.hideObject) << 18) |
                    (std::uint64_t(f.color) << 24));
        for (double d : {f.alpha, f.blurX, f.blurY, f.strength, f.distance, f.angle}) h = mix(h, bits(d));
    }
    if (auto* g = graphicsOf(o)) h = mix(h, g->version());
    switch (o.kind()) {
        case rt::DisplayObject::Kind::Bitmap: {
            auto& b = static_cast<const rt::Bitmap&>(o);
            if (b.bitmapData()) h = mix(mix(h, b.bitmapData()->uid()), b.bitmapData()->version());
            h = mix(h, b.smoothing);
            break;
        }
        case rt::DisplayObject::Kind::Mesh: {
            auto& m = static_cast<const rt::Mesh&>(o);
            if (m.texture) h = mix(mix(h, m.texture->uid()), m.texture->version());
            break;
        }
        case rt::DisplayObject::Kind::Container: {
            auto& c = static_cast<const rt::DisplayObjectContainer&>(o);
            h = mix(h, std::uint64_t(c.numChildren()));
            for (auto& ch : c.children()) hashSubtree(*ch, false, h);
            break;
        }
        default:
            break;
    }
}

SDL_Color white(float alpha) { return {255, 255, 255, Uint8(std::lround(std::clamp(alpha, 0.f, 1.f) * 255))}; }

// Keeps the part of a polygon on one side of u = bound (axis 0) or v = bound (axis 1).
void clipPlane(const std::vector<rt::MeshVertex>& in, std::vector<rt::MeshVertex>& out, int axis, double bound,
               bool keepAbove) {
    out.clear();
    auto val = [&](const rt::MeshVertex& p) { return axis == 0 ? p.u : p.v; };
    auto inside = [&](const rt::MeshVertex& p) { return keepAbove ? val(p) >= bound : val(p) <= bound; };
    for (size_t i = 0; i < in.size(); ++i) {
        const rt::MeshVertex& a = in[i];
        const rt::MeshVertex& b = in[(i + 1) % in.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            double t = (bound - val(a)) / (val(b) - val(a));
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
                           a.alpha + (b.alpha - a.alpha) * t});
        }
    }
}

// True when the six vertices are two triangles of one colour that share a diagonal of the box
// around them: together they cover the box, every pixel once.
bool isSplitRect(const std::vector<ShapeVertex>& t) {
    if (t.size() != 6) return false;
    float x0 = t[0].x, x1 = t[0].x, y0 = t[0].y, y1 = t[0].y;
    for (auto& v : t) {
        if (v.r != t[0].r || v.g != t[0].g || v.b != t[0].b || v.a != t[0].a) return false;
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (!(x0 < x1 && y0 < y1)) return false;
    int missing[2];
    for (int tri = 0; tri < 2; ++tri) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const ShapeVertex& v = t[size_t(tri * 3 + k)];
            if ((v.x != x0 && v.x != x1) || (v.y != y0 && v.y != y1)) return false;
            seen |= 1 << ((v.x == x1 ? 1 : 0) | (v.y == y1 ? 2 : 0));
        }
        const int left = 15 & ~seen;
        if (left & (left - 1)) return false;  // fewer than three corners: a flat triangle
        missing[tri] = left;
    }
    // Corner bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right. The two triangles
    // must each leave out one of a pair of opposite corners.
    const int both = missing[0] | missing[1];
    return missing[0] != missing[1] && (both == 9 || both == 6);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r, int width, int height) : r_(r), width_(width), height_(height), textures_(r) {
    verts_.reserve(8192);
    indices_.reserve(12288);
    texts_.reserve(128);
    filtered_.reserve(64);
    shapes_.reserve(256);
    clipA_.reserve(16);
    clipB_.reserve(16);
}

Renderer::~Renderer() {
    if (wash_) SDL_DestroyTexture(wash_);
    for (auto* m : {&texts_, &filtered_})
        for (auto& [k, c] : *m)
            if (c.tex) SDL_DestroyTexture(c.tex);
}

void Renderer::render(rt::DisplayObject& root) {
    ++frame_;
    textures_.beginFrame(frame_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    cull_ = {0, 0, double(width_), double(height_)};
    drawObject(root, rt::Matrix{}, 1.f, false);
    flush();
    if (frame_ % SWEEP_EVERY == 0) sweep();
}

void Renderer::sweep() {
    textures_.sweep(frame_);
    const std::uint64_t old = frame_ > SWEEP_EVERY ? frame_ - SWEEP_EVERY : 0;
    for (auto* m : {&texts_, &filtered_})
        for (auto it = m->begin(); it != m->end();) {
            if (it->second.stamp < old) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = m->erase(it);
            } else {
                ++it;
            }
        }
    for (auto it = shapes_.begin(); it != shapes_.end();)
        it = it->second.stamp < old ? shapes_.erase(it) : std::next(it);
    if (wash_ && washUsed_ < old) {
        SDL_DestroyTexture(wash_);
        wash_ = nullptr;
        washW_ = washH_ = washFilledW_ = washFilledH_ = 0;
    }
}

void Renderer::batch(SDL_Texture* tex, bool add, bool smooth, bool opaque) {
    if (tex == batchTex_ && add == batchAdd_ && smooth == batchSmooth_ && opaque == batchOpaque_) return;
    flush();
    batchTex_ = tex;
    batchAdd_ = add;
    batchSmooth_ = smooth;
    batchOpaque_ = opaque;
}

void Renderer::flush() {
    if (indices_.empty()) return;
    if (batchTex_) {
        SDL_SetTextureBlendMode(
            batchTex_, batchAdd_ ? SDL_BLENDMODE_ADD : (batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
        SDL_SetTextureScaleMode(batchTex_, batchSmooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        // SDL's software renderer blends a coloured triangle through a scratch surface the size of
        // its bounds, made and freed at every call (two full-window ones a frame for a backdrop's
        // rectangle). Opaque colours cover what is below exactly, so they are written straight.
        const bool opaque = !batchAdd_ && std::all_of(verts_.begin(), verts_.end(),
                                                      [](const SDL_Vertex& v) { return v.color.a == 255; });
        SDL_SetRenderDrawBlendMode(
            r_, batchAdd_ ? SDL_BLENDMODE_ADD : (opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
    }
    SDL_RenderGeometry(r_, batchTex_, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    ++geometryCalls_;
    verts_.clear();
    indices_.clear();
}

void Renderer::vertex(const rt::Matrix& m, float x, float y, float u, float v, SDL_Color c) {
    rt::Point p = m.apply(x, y);
    verts_.push_back({{float(p.x), float(p.y)}, c, {u, v}});
}

void Renderer::quad(const rt::Matrix& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    SDL_Color c) {
    int base = int(verts_.size());
    vertex(m, x0, y0, u0, v0, c);
    vertex(m, x1, y0, u1, v0, c);
    vertex(m, x1, y1, u1, v1, c);
    vertex(m, x0, y1, u0, v1, c);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

bool Renderer::culled(const rt::Matrix& m, const rt::Rect& local) const {
    rt::Rect r = m.applyRect(local);
    return r.right() < cull_.x || r.bottom() < cull_.y || r.x > cull_.right() || r.y > cull_.bottom();
}

void Renderer::drawObject(rt::DisplayObject& o, const rt::Matrix& parent, float alpha, bool add) {
    if (!o.visible) return;
    alpha *= float(o.alpha);
    if (alpha <= 0) return;
    rt::Matrix m = o.localMatrix().then(parent);
    // A parent drawn additively takes its children with it.
    add = add || o.blendMode == rt::BlendMode::Add;
    if (!o.filters.empty())
        drawFiltered(o, m, alpha, add);
    else
        drawContent(o, m, alpha, add);
}

void Renderer::drawContent(rt::DisplayObject& o, const rt::Matrix& m, float alpha, bool add) {
    switch (o.kind()) {
        case rt::DisplayObject::Kind::Bitmap:
            drawBitmap(static_cast<rt::Bitmap&>(o), m, alpha, add);
            break;
        case rt::DisplayObject::Kind::Shape:
            drawGraphics(o.id(), static_cast<rt::Shape&>(o).graphics, m, alpha, add);
            break;
        case rt::DisplayObject::Kind::Text:
            drawText(static_cast<rt::TextField&>(o), m, alpha, add);
            break;
        case rt::DisplayObject::Kind::Mesh:
            drawMesh(static_cast<rt::Mesh&>(o), m, alpha, add);
            break;
        case rt::DisplayObject::Kind::Container: {
            if (auto* g = graphicsOf(o)) drawGraphics(o.id(), *g, m, alpha, add);
            auto& c = static_cast<rt::DisplayObjectContainer&>(o);
            // Index walk: nothing here changes the tree, and no iterator copies are made.
            const auto& ch = c.children();
            for (size_t i = 0; i < ch.size(); ++i) drawObject(*ch[i], m, alpha, add);
            break;
        }
        case rt::DisplayObject::Kind::Object:
            break;
    }
}

void Renderer::drawBitmap(const rt::Bitmap& b, const rt::Matrix& m, float alpha, bool add) {
    const auto& bd = b.bitmapData();
    if (!bd) return;
    const rt::Rect full = bd->rect();
    const rt::Rect reg = b.region() ? *b.region() : full;
    // Parts of a region beyond the picture stay transparent.
    const rt::Rect vis = reg.intersection(full);
    if (vis.isEmpty()) return;
    if (culled(m, {vis.x - reg.x, vis.y - reg.y, vis.width, vis.height})) return;
    TextureCache::Entry* e = textures_.getTiled(bd);
    if (!e) return;
    const SDL_Color c = white(alpha);
    for (auto& t : e->tiles) {
        rt::Rect part = vis.intersection({double(t.x), double(t.y), double(t.w), double(t.h)});
        if (part.isEmpty()) continue;
        // Only tiles on screen are submitted (and, for big pictures, uploaded).
        if (e->tiles.size() > 1 && culled(m, {part.x - reg.x, part.y - reg.y, part.width, part.height})) continue;
        if (!textures_.texture(*e, t, frame_)) continue;
        // Opaque pixels at full alpha cover what is below exactly: a plain copy, no blending.
        batch(t.tex, add, b.smoothing, t.opaque && !add && c.a == 255);
        quad(m, float(part.x - reg.x), float(part.y - reg.y), float(part.right() - reg.x), float(part.bottom() - reg.y),
             float((part.x - t.x) / t.w), float((part.y - t.y) / t.h), float((part.right() - t.x) / t.w),
             float((part.bottom() - t.y) / t.h), c);
    }
}

void Renderer::drawGraphics(std::uint64_t id, const rt::Graphics& g, const rt::Matrix& m, float alpha, bool add) {
    if (g.empty()) return;
    ShapeEntry& s = shapes_[id];
    s.stamp = frame_;
    if (s.version != g.version()) {
        s.tris.clear();
        ShapeTessellator::tessellate(g, s.tris);
        s.bounds = g.bounds();
        s.version = g.version();
        s.rect = isSplitRect(s.tris);
    }
    if (s.tris.empty() || culled(m, s.bounds)) return;
    if (s.rect && fillRect(s, m, alpha, add)) return;
    batch(nullptr, add, false);
    const int base = int(verts_.size());
    for (auto& v : s.tris) {
        rt::Point p = m.apply(v.x, v.y);
        Uint8 a = Uint8(std::lround(float(v.a) * std::clamp(alpha, 0.f, 1.f)));
        verts_.push_back({{float(p.x), float(p.y)}, {v.r, v.g, v.b, a}, {0, 0}});
    }
    for (int i = 0; i < int(s.tris.size()); ++i) indices_.push_back(base + i);
}

// SDL's software renderer blends a coloured triangle through a scratch surface the size of its
// bounds, made, cleared and freed at every call: a translucent cover over the window costs two
// window-sized surfaces a frame. A rectangle whose edges fall on whole pixels is drawn here in a
// way that gives the same pixels: opaque, as a plain fill; translucent, as a copy from a picture
// of its colour, blended by the same routine that blends the scratch surface. Anything else
// (turned, additive, off the pixel grid, scaled by a fraction) stays with the triangles.
bool Renderer::fillRect(const ShapeEntry& s, const rt::Matrix& m, float alpha, bool add) {
    if (!rectFills_on_ || add || m.b != 0 || m.c != 0) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    if (sx != std::floor(sx) || sy != std::floor(sy) || sx < 1 || sy < 1) return false;
    const ShapeVertex& v = s.tris[0];
    // The triangles' own arithmetic: float corners, as the vertices would carry them.
    float xs[2], ys[2];
    for (int i = 0; i < 2; ++i) {
        const double lx = i ? s.bounds.right() : s.bounds.x, ly = i ? s.bounds.bottom() : s.bounds.y;
        xs[i] = float(m.a * lx + m.tx);
        ys[i] = float(m.d * ly + m.ty);
    }
    if (xs[0] > xs[1]) std::swap(xs[0], xs[1]);
    if (ys[0] > ys[1]) std::swap(ys[0], ys[1]);
    for (float f : {xs[0], xs[1], ys[0], ys[1]})
        if (f != std::floor(f) || std::abs(f) > 1e6f) return false;
    // Clipped to what is being drawn on, as the triangles are.
    const int cx0 = std::max(int(xs[0]), int(cull_.x)), cy0 = std::max(int(ys[0]), int(cull_.y));
    const int cx1 = std::min(int(xs[1]), int(cull_.right())), cy1 = std::min(int(ys[1]), int(cull_.bottom()));
    const Uint8 a = Uint8(std::lround(float(v.a) * std::clamp(alpha, 0.f, 1.f)));
    flush();
    ++rectFills_;
    if (cx0 >= cx1 || cy0 >= cy1 || a == 0) return true;
    const SDL_Rect dst{cx0, cy0, cx1 - cx0, cy1 - cy0};
    if (a == 255) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, v.r, v.g, v.b, 255);
        SDL_RenderFillRect(r_, &dst);
        return true;
    }
    // The copy must not be stretched (that blends differently): the source is as large as the
    // rectangle in the renderer's own pixels.
    const int pw = dst.w * int(sx), ph = dst.h * int(sy);
    const std::uint32_t colour = std::uint32_t(a) << 24 | std::uint32_t(v.r) << 16 | std::uint32_t(v.g) << 8 | v.b;
    if (!wash_ || pw > washW_ || ph > washH_) {
        if (wash_) SDL_DestroyTexture(wash_);
        washW_ = std::max(pw, width_ * int(sx));
        washH_ = std::max(ph, height_ * int(sy));
        wash_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, washW_, washH_);
        washFilledW_ = washFilledH_ = 0;
        if (!wash_) {
            washW_ = washH_ = 0;
            return false;
        }
        SDL_SetTextureBlendMode(wash_, SDL_BLENDMODE_BLEND);
    }
    washUsed_ = frame_;
    if (colour != washColour_ || pw > washFilledW_ || ph > washFilledH_) {
        // A fade changes the colour every frame; a cover that stays keeps its fill.
        const SDL_Rect area{0, 0, std::max(pw, washFilledW_), std::max(ph, washFilledH_)};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(wash_, &area, &pixels, &pitch) != 0) return false;
        for (int y = 0; y < area.h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
            std::fill(row, row + area.w, colour);
        }
        SDL_UnlockTexture(wash_);
        washColour_ = colour;
        washFilledW_ = area.w;
        washFilledH_ = area.h;
    }
    const SDL_Rect src{0, 0, pw, ph};
    SDL_RenderCopy(r_, wash_, &src, &dst);
    return true;
}

void Renderer::drawText(rt::TextField& t, const rt::Matrix& m, float alpha, bool add) {
    auto* eng = dynamic_cast<SdlTextEngine*>(&rt::Runtime::get().textEngine());
    if (!eng) return;
    Cached& c = texts_[t.id()];
    c.stamp = frame_;
    if (c.key != t.contentVersion()) {
        if (c.tex) SDL_DestroyTexture(c.tex);
        c.tex = nullptr;
        int w = 0, h = 0;
        TextRasterizer::rasterize(t, *eng, scratch_, w, h);
        if (w > 0 && h > 0) c.tex = TextureCache::makeTexture(r_, w, h, scratch_.data(), w);
        c.w = w;
        c.h = h;
        c.key = t.contentVersion();
        ++textRenders_;
    }
    if (!c.tex || culled(m, {0, 0, double(c.w), double(c.h)})) return;
    batch(c.tex, add, false);
    quad(m, 0, 0, float(c.w), float(c.h), 0, 0, 1, 1, white(alpha));
}

void Renderer::meshTriangle(const rt::Matrix& m, const rt::MeshVertex* tri, float texW, float texH, bool repeat,
                            float alpha) {
    auto emit = [&](const rt::MeshVertex& p, double du, double dv) {
        SDL_Color c = white(float(p.alpha) * alpha);
        vertex(m, float(p.x), float(p.y), float((p.u - du) / texW), float((p.v - dv) / texH), c);
        indices_.push_back(int(verts_.size()) - 1);
    };
    if (!repeat) {
        for (int i = 0; i < 3; ++i) emit(tri[i], 0, 0);
        return;
    }
    // Wrapping textures: cut the triangle along every picture edge it crosses and shift each piece
    // back into the picture.
    double umin = std::min({tri[0].u, tri[1].u, tri[2].u}), umax = std::max({tri[0].u, tri[1].u, tri[2].u});
    double vmin = std::min({tri[0].v, tri[1].v, tri[2].v}), vmax = std::max({tri[0].v, tri[1].v, tri[2].v});
    int i0 = int(std::floor(umin / texW)), i1 = std::max(i0, int(std::ceil(umax / texW)) - 1);
    int j0 = int(std::floor(vmin / texH)), j1 = std::max(j0, int(std::ceil(vmax / texH)) - 1);
    if (double(i1 - i0 + 1) * double(j1 - j0 + 1) > 4096) return;  // absurd u/v: not worth drawing
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            clipA_.assign(tri, tri + 3);
            clipPlane(clipA_, clipB_, 0, i * double(texW), true);
            clipPlane(clipB_, clipA_, 0, (i + 1) * double(texW), false);
            clipPlane(clipA_, clipB_, 1, j * double(texH), true);
            clipPlane(clipB_, clipA_, 1, (j + 1) * double(texH), false);
            for (size_t k = 1; k + 1 < clipA_.size(); ++k) {
                emit(clipA_[0], i * double(texW), j * double(texH));
                emit(clipA_[k], i * double(texW), j * double(texH));
                emit(clipA_[k + 1], i * double(texW), j * double(texH));
            }
        }
}

void Renderer::drawMesh(const rt::Mesh& mesh, const rt::Matrix& m, float alpha, bool add) {
    if (!mesh.texture || mesh.vertices.empty()) return;
    const TextureCache::Entry* e = textures_.get(mesh.texture);
    // Meshes sample one texture; pictures too large for one are not used for meshes.
    if (!e || e->tiles.size() != 1 || !e->tiles[0].tex) return;
    batch(e->tiles[0].tex, add, false);
    const float tw = float(e->w), th = float(e->h);
    rt::MeshVertex tri[3];
    const auto& vs = mesh.vertices;
    if (mesh.indices.empty()) {
        for (size_t i = 0; i + 2 < vs.size(); i += 3) meshTriangle(m, &vs[i], tw, th, mesh.repeat, alpha);
    } else {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                std::uint32_t ix = mesh.indices[i + size_t(k)];
                if (ix >= vs.size())
                    ok = false;
                else
                    tri[k] = vs[ix];
            }
            if (ok) meshTriangle(m, tri, tw, th, mesh.repeat, alpha);
        }
    }
}

void Renderer::drawFiltered(rt::DisplayObject& o, const rt::Matrix& m, float alpha, bool add) {
    std::uint64_t key = 1469598103934665603ULL;
    hashSubtree(o, true, key);
    Cached& c = filtered_[o.id()];
    c.stamp = frame_;
    if (c.key != key) {
        if (c.tex) SDL_DestroyTexture(c.tex);
        c.tex = nullptr;
        c.key = key;
        const rt::Rect b = o.contentBounds();
        if (b.isEmpty()) return;
        const FilterPainter::Pad pad = FilterPainter::padding(o.filters);
        const double ox = std::floor(b.x) - pad.left, oy = std::floor(b.y) - pad.top;
        const int w = std::min(MAX_CAPTURE, int(std::ceil(b.right()) + pad.right - ox));
        const int h = std::min(MAX_CAPTURE, int(std::ceil(b.bottom()) + pad.bottom - oy));
        if (w <= 0 || h <= 0 || !capture(o, ox, oy, w, h, scratch_)) return;
        FilterPainter::apply(scratch_, w, h, o.filters);
        c.tex = TextureCache::makeTexture(r_, w, h, scratch_.data(), w);
        c.x = float(ox);
        c.y = float(oy);
        c.w = w;
        c.h = h;
        ++filterRenders_;
    }
    if (!c.tex) return;
    batch(c.tex, add, false);
    quad(m, c.x, c.y, c.x + float(c.w), c.y + float(c.h), 0, 0, 1, 1, white(alpha));
}

bool Renderer::capture(rt::DisplayObject& o, double ox, double oy, int w, int h, std::vector<std::uint32_t>& pixels) {
    flush();
    SDL_Texture* target = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    const rt::Rect savedCull = cull_;
    bool ok = SDL_SetRenderTarget(r_, target) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        cull_ = {0, 0, double(w), double(h)};
        rt::Matrix shift;
        shift.tx = -ox;
        shift.ty = -oy;
        drawContent(o, shift, 1.f, false);
        flush();
        // What lands in a cleared target is premultiplied (blending over transparent black).
        pixels.resize(std::size_t(w) * h);
        ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    }
    SDL_SetRenderTarget(r_, previous);
    cull_ = savedCull;
    SDL_DestroyTexture(target);
    return ok;
}

void Renderer::drawToBitmap(rt::DisplayObject& obj, rt::BitmapData& out) {
    if (out.width() <= 0 || out.height() <= 0) return;
    std::vector<std::uint32_t> pixels;
    if (!capture(obj, 0, 0, out.width(), out.height(), pixels)) return;
    std::uint32_t* dst = out.data();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t s = px::unpremultiply(pixels[i]);
        dst[i] = px::over(dst[i], s);
        if (!out.transparent()) dst[i] |= 0xFF000000u;
    }
    out.markChanged();
}

bool Renderer::snapshot(rt::DisplayObject& root, int w, int h, std::vector<std::uint32_t>& out) {
    if (!capture(root, 0, 0, w, h, out)) return false;
    // Premultiplied colour over black is the colour itself.
    for (auto& p : out) p |= 0xFF000000u;
    return true;
}

}  // namespace plat
