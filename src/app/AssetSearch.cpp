/*
 * Picks the folder the game loads its assets from and words the error when there is none.
 * findAssets() takes an explicit name untested; otherwise it probes its candidates with
 * holdsAssets() and notes each in tried. When found comes back empty, message() turns tried into
 * the text.
 */
#include "app/AssetSearch.h"

#include <algorithm>

namespace app {

namespace fs = std::filesystem;

bool holdsAssets(const fs::path& dir) {
    std::error_code ec;
    // Passing ec makes an unreadable path count as absent instead of throwing.
    for (const char* sub : {"fonts", "img", "snd", "music"})
        if (!fs::is_directory(dir / sub, ec)) return false;
    return true;
}

std::string AssetSearch::message() const {
    std::string where;
    for (std::size_t i = 0; i < tried.size(); ++i) {
        // Two folders read "A or B", three "A, B or C".
        if (i) where += i + 1 == tried.size() ? " or " : ", ";
        where += tried[i];
    }
    return "no game assets found in " + where + "; name the folder with --assets DIR or TEZRIN_ASSETS";
}

AssetSearch findAssets(const std::string& option, const std::string& env, const fs::path& programDir,
                       const fs::path& installedDir) {
    AssetSearch s;
    // Named by the player: used as given, so a wrong name is reported rather than passed over.
    if (!option.empty()) {
        s.found = option;
        return s;
    }
    if (!env.empty()) {
        s.found = env;
        return s;
    }
    std::vector<fs::path> candidates;
    if (!programDir.empty()) {
        candidates.push_back(programDir / "assets");
        candidates.push_back((programDir / ".." / "share" / "tezrin").lexically_normal());
    }
    if (!installedDir.empty()) candidates.push_back(installedDir);
    for (const auto& c : candidates) {
        // The installed folder may equal an earlier candidate; message() should name it once.
        if (std::find(s.tried.begin(), s.tried.end(), c.string()) != s.tried.end()) continue;
        s.tried.push_back(c.string());
        if (holdsAssets(c)) {
            s.found = c.string();
            return s;
        }
    }
    return s;
}

}  // namespace app
