/*
 * Answers pictures by name from a table of decoded ones and fills that table from lazy loaders on
 * first request. A loader stays registered after its picture is released, so the next request
 * decodes it again. When no picture can be had, a placeholder is stored in the same table.
 */
#include "runtime/Assets.h"

#include <algorithm>

namespace rt {

void Assets::addBitmap(const std::string& name, BitmapDataPtr data) {
    if (data) data->name = name;
    bitmaps_[name] = std::move(data);
}

void Assets::addLazyBitmap(const std::string& name, LazyLoader load) { lazy_[name] = std::move(load); }

void Assets::release(const std::string& name) {
    // A picture without a loader stays, since nothing here could decode it again.
    if (lazy_.count(name)) bitmaps_.erase(name);
}

void Assets::releaseLazy() {
    for (auto& [name, load] : lazy_) bitmaps_.erase(name);
}

bool Assets::hasBitmap(const std::string& name) const { return bitmaps_.count(name) > 0 || lazy_.count(name) > 0; }

BitmapDataPtr Assets::bitmap(const std::string& name) {
    auto it = bitmaps_.find(name);
    if (it != bitmaps_.end()) return it->second;
    if (auto l = lazy_.find(name); l != lazy_.end()) {
        if (BitmapDataPtr data = l->second()) {
            data->name = name;
            bitmaps_[name] = data;
            return data;
        }
    }
    if (!reported_[name] && onMissing) onMissing("missing picture: " + name);
    // Set even when no handler is there to tell, and kept through release(), so a name is reported
    // at most once until clear().
    reported_[name] = true;
    // Magenta-and-black checks: impossible to miss on screen, harmless to the game.
    auto ph = std::make_shared<BitmapData>(16, 16, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ph->setPixel32(x, y, ((x / 4 + y / 4) % 2) ? 0xFFFF00FFu : 0xFF000000u);
    ph->name = name;
    // From here on isLoaded() is true for this name, and a loader that failed is not tried again
    // until the entry is released.
    bitmaps_[name] = ph;
    return ph;
}

std::vector<std::string> Assets::bitmapNames() const {
    std::vector<std::string> n;
    for (auto& [k, v] : bitmaps_) n.push_back(k);
    for (auto& [k, v] : lazy_)
        if (!bitmaps_.count(k)) n.push_back(k);
    std::sort(n.begin(), n.end());
    return n;
}

void Assets::clear() {
    bitmaps_.clear();
    lazy_.clear();
    reported_.clear();
}

}  // namespace rt
