#include "platform/services/DataPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace svc {

namespace fs = std::filesystem;

namespace {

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

fs::path DataPaths::appFile(std::string_view fileName) { return appFolder() / fs::path(fileName); }

bool DataPaths::ensureAppFolder(std::string* error) { return ensureFolder(appFolder(), error); }

bool DataPaths::ensureFolder(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec)) return true;
    if (error != nullptr)
        *error =
            "cannot create folder " + dir.string() + ": " + (ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

}  // namespace svc
