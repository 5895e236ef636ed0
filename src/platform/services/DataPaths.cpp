/*
 * Works out where data, config, state and picture files live, and creates folders on request. In
 * root() and kindFolder() an override folder wins, then an absolute XDG variable, then the default
 * place under the home folder. The path functions create nothing, so ensureFolder() or
 * ensureAppFolder() has to run before a write. Override and environment are read anew on each
 * call, so the override should be set before any path is asked for, or earlier and later answers
 * will differ.
 */
#include "platform/services/DataPaths.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace svc {

namespace fs = std::filesystem;

namespace {

// A local static is built on first use, so it works even during the start-up of other globals. An
// empty path means no override.
fs::path& overrideDir() {
    static fs::path dir;
    return dir;
}

// The XDG rules ignore a relative or empty $XDG_DATA_HOME.
fs::path absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

fs::path homeDir() {
    fs::path home = absoluteEnv("HOME");
    if (!home.empty()) return home;
    // The user database covers a session without a usable $HOME; the current folder is the last
    // resort.
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return fs::path(pw->pw_dir);
    return fs::current_path();
}

}  // namespace

void DataPaths::setDataDirOverride(const fs::path& dir) { overrideDir() = dir; }
const fs::path& DataPaths::dataDirOverride() { return overrideDir(); }

fs::path DataPaths::root() {
    if (!overrideDir().empty()) return overrideDir();
    fs::path xdg = absoluteEnv("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg;
    return homeDir() / ".local" / "share";
}

fs::path DataPaths::appFolder() { return root() / fs::path(APP_FOLDER_NAME); }

// fileName has to be relative: joining an absolute path with "/" discards the folder in front of
// it.
fs::path DataPaths::appFile(std::string_view fileName) { return appFolder() / fs::path(fileName); }

namespace {
// An XDG home for one kind of file: the variable when absolute, else the home's default place.
fs::path kindFolder(const char* variable, const fs::path& underHome) {
    // With an override, config and state files share the one app folder, which is why
    // moveOldFiles() has nothing to move then.
    if (!overrideDir().empty()) return DataPaths::appFolder();
    fs::path xdg = absoluteEnv(variable);
    return (xdg.empty() ? homeDir() / underHome : xdg) / fs::path(DataPaths::SHORT_NAME);
}
}  // namespace

fs::path DataPaths::configFolder() { return kindFolder("XDG_CONFIG_HOME", ".config"); }
fs::path DataPaths::configFile(std::string_view fileName) { return configFolder() / fs::path(fileName); }
fs::path DataPaths::stateFolder() { return kindFolder("XDG_STATE_HOME", fs::path(".local") / "state"); }
fs::path DataPaths::stateFile(std::string_view fileName) { return stateFolder() / fs::path(fileName); }

// Tries the variable, then the user-dirs.dirs file, then the app folder. The override matters only
// in that last step.
fs::path DataPaths::picturesFolder() {
    if (fs::path env = absoluteEnv("XDG_PICTURES_DIR"); !env.empty()) return env;
    fs::path config = absoluteEnv("XDG_CONFIG_HOME");
    if (config.empty()) config = homeDir() / ".config";
    // If the file cannot be opened, getline() fails at once and the app folder is used.
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(dirs, line)) {
        // The length check matters for a line that is just the key: its last character is the
        // opening quote, and the length passed to substr() below would wrap around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Nothing expands the variable here, so the six characters of "$HOME/" are cut off:
        // "$HOME/Pictures" becomes "Pictures" under homeDir().
        if (value.rfind("$HOME/", 0) == 0) return homeDir() / value.substr(6);
        if (!value.empty() && value[0] == '/') return fs::path(value);
    }
    return appFolder();
}

fs::path DataPaths::screenshotFile(const fs::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    fs::path file = folder / (std::string("tezrin-") + stamp + ".png");
    std::error_code ec;
    // Two pictures within one second share a stamp, so the second gets "-2". The bound keeps the
    // search from running on without end.
    for (int n = 2; fs::exists(file, ec) && n < 1000; ++n)
        file = folder / (std::string("tezrin-") + stamp + "-" + std::to_string(n) + ".png");
    return file;
}

std::vector<std::string> DataPaths::moveOldFiles() {
    std::vector<std::string> problems;
    // With an override both places are the same path, so there is nothing to move.
    if (!overrideDir().empty()) return problems;
    const std::pair<const char*, fs::path> moves[] = {
        {"settings.json", configFile("settings.json")},
        {"analytics.jsonl", stateFile("analytics.jsonl")},
    };
    // A file already at the new place wins: the old one stays and is not reported. One failed move
    // does not stop the next.
    for (const auto& [name, to] : moves) {
        const fs::path from = appFile(name);
        std::error_code ec;
        // A link in the old place is not followed: only a file of ours moves.
        if (!fs::is_regular_file(fs::symlink_status(from, ec)) || fs::exists(fs::symlink_status(to, ec))) continue;
        std::string why;
        if (!ensureFolder(to.parent_path(), &why)) {
            problems.push_back(from.string() + " stays where it is: " + why);
            continue;
        }
        fs::rename(from, to, ec);
        if (!ec) continue;
        // Another file system: a whole copy first, then the old one goes.
        ec.clear();
        // copy_options::none makes an existing target an error, so a file that appeared since the
        // check is not overwritten.
        if (fs::copy_file(from, to, fs::copy_options::none, ec) && !ec) {
            fs::remove(from, ec);
            continue;
        }
        std::error_code ignore;
        fs::remove(to, ignore);
        problems.push_back(from.string() + " could not be moved to " + to.string() + " (" + ec.message() +
                           "); it stays where it is");
    }
    return problems;
}

bool DataPaths::ensureAppFolder(std::string* error) { return ensureFolder(appFolder(), error); }

bool DataPaths::ensureFolder(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    // The folder itself is checked, not the result of create_directories(), which is also false
    // when another process made the folder first.
    if (!ec && fs::is_directory(dir, ec)) return true;
    if (error != nullptr)
        *error =
            "cannot create folder " + dir.string() + ": " + (ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

}  // namespace svc
