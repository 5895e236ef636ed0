#pragma once
// Pictures by asset name. The platform loader fills it at start-up; a name that was never loaded
// answers a small visible placeholder (and one trace line) instead of crashing.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/BitmapData.h"

namespace rt {

class Assets {
public:
    void addBitmap(const std::string& name, BitmapDataPtr data);
    // A big picture that is decoded only when first asked for (the levels' maps and artwork), and
    // can be released again when its level ends.
    using LazyLoader = std::function<BitmapDataPtr()>;
    void addLazyBitmap(const std::string& name, LazyLoader load);
    void release(const std::string& name);
    // Releases every picture that was decoded on first use (a level's worth of them).
    void releaseLazy();
    // Forgets a picture for good (the loading screen's, once loading is over).
    void drop(const std::string& name) {
        bitmaps_.erase(name);
        lazy_.erase(name);
    }
    bool isLoaded(const std::string& name) const { return bitmaps_.count(name) > 0; }
    bool hasBitmap(const std::string& name) const;
    BitmapDataPtr bitmap(const std::string& name);
    std::vector<std::string> bitmapNames() const;
    void clear();
    // Where messages about missing pictures go (the trace console, in the game).
    std::function<void(const std::string&)> onMissing;

private:
    std::unordered_map<std::string, BitmapDataPtr> bitmaps_;
    std::unordered_map<std::string, LazyLoader> lazy_;
    std::unordered_map<std::string, bool> reported_;
};

}  // namespace rt
