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
    bool hasBitmap(const std::string& name) const;
    BitmapDataPtr bitmap(const std::string& name);
    std::vector<std::string> bitmapNames() const;
    void clear();
    // Where messages about missing pictures go (the trace console, in the game).
    std::function<void(const std::string&)> onMissing;

private:
    std::unordered_map<std::string, BitmapDataPtr> bitmaps_;
    std::unordered_map<std::string, bool> reported_;
};

}  // namespace rt
