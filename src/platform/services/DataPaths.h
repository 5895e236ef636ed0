#pragma once
// Where the game keeps its files on this machine.
//
// root:       --data-dir DIR if the shell set one, else $XDG_DATA_HOME, else
//             $HOME/.local/share
// app folder: <root>/com.orvantis.games.Tezrin/
#include <filesystem>
#include <string>
#include <string_view>

namespace svc {

class DataPaths {
public:
    static constexpr std::string_view APP_FOLDER_NAME = "com.orvantis.games.Tezrin";

    // An empty path drops the override.
    static void setDataDirOverride(const std::filesystem::path& dir);
    static const std::filesystem::path& dataDirOverride();

    static std::filesystem::path root();
    static std::filesystem::path appFolder();
    static std::filesystem::path appFile(std::string_view fileName);

    // Creates the app folder (and its parents) when missing. Never throws;
    // on failure the reason goes to *error when given.
    static bool ensureAppFolder(std::string* error = nullptr);
    static bool ensureFolder(const std::filesystem::path& dir, std::string* error = nullptr);
};

}  // namespace svc
