#pragma once
// Where the game keeps its files on this machine, by the XDG base-directory rules.
//
// root:          --data-dir DIR if the shell set one, else $XDG_DATA_HOME, else
//                $HOME/.local/share
// app folder:    <root>/com.orvantis.games.Tezrin/   saves: progress, leaderboard
// config folder: $XDG_CONFIG_HOME/tezrin/, else $HOME/.config/tezrin/   settings
// state folder:  $XDG_STATE_HOME/tezrin/, else $HOME/.local/state/tezrin/   the analytics log
// With an override every file stays in the app folder under it, so one folder holds a whole run.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

class DataPaths {
public:
    static constexpr std::string_view APP_FOLDER_NAME = "com.orvantis.games.Tezrin";
    static constexpr std::string_view SHORT_NAME = "tezrin";

    // An empty path drops the override.
    static void setDataDirOverride(const std::filesystem::path& dir);
    static const std::filesystem::path& dataDirOverride();

    static std::filesystem::path root();
    static std::filesystem::path appFolder();
    static std::filesystem::path appFile(std::string_view fileName);
    static std::filesystem::path configFolder();
    static std::filesystem::path configFile(std::string_view fileName);
    static std::filesystem::path stateFolder();
    static std::filesystem::path stateFile(std::string_view fileName);

    // Where F12 puts its pictures: $XDG_PICTURES_DIR, else the pictures folder the desktop names in
    // $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else the app folder.
    static std::filesystem::path picturesFolder();
    // A picture's name in `folder` from the local time `when`: tezrin-2024-05-01-12-00-00.png, with
    // -2, -3 ... added when that name is taken.
    static std::filesystem::path screenshotFile(const std::filesystem::path& folder, std::time_t when);

    // Earlier versions kept settings and the analytics log in the app folder. Each file found there
    // and not yet at its new place is moved over (copied and removed across file systems); when
    // the new place already has one, both stay as they are. Nothing to do with an override. Returns
    // a console line for each file that could not be moved: it stays where it was.
    static std::vector<std::string> moveOldFiles();

    // Creates the app folder (and its parents) when missing. Never throws;
    // on failure the reason goes to *error when given.
    static bool ensureAppFolder(std::string* error = nullptr);
    static bool ensureFolder(const std::filesystem::path& dir, std::string* error = nullptr);
};

}  // namespace svc
