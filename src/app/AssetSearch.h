#pragma once
// Where the built assets are. A folder named on the command line (--assets) or in
// $TEZRIN_ASSETS is taken as it is; otherwise the first of these that holds the assets:
//   1. <folder of the program>/assets         (the build tree, a copied game folder)
//   2. <folder of the program>/../share/tezrin (an installed game moved to another prefix)
//   3. the data folder compiled in             (where `cmake --install` put them)
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct AssetSearch {
    std::string found;  // empty when no folder qualified
    std::vector<std::string> tried;  // the folders looked at, in order
    // "no game assets in A, B or C; name the folder with --assets DIR or TEZRIN_ASSETS"
    std::string message() const;
};

// True when dir holds the folders every run needs.
bool holdsAssets(const std::filesystem::path& dir);

AssetSearch findAssets(const std::string& option, const std::string& env, const std::filesystem::path& programDir,
                       const std::filesystem::path& installedDir);

}  // namespace app
