#pragma once
// What the player chose last time: sound, window size and fullscreen.
//
// settings.json in the app folder, beside progress.json:
//   {"format": 1, "settings": {"mute": false, "scale": 0, "fullscreen": false,
//                              "musicVolume": 1.0, "effectsVolume": 1.0}}
// scale 0 means "fit the desktop". Written atomically, never past
// MAX_FILE_BYTES, and read only up to it. Read value by value: a value of the
// wrong type or out of range is dropped on its own; a value that is not JSON
// (1e400, NaN, text that is not UTF-8) or a damaged tail costs only what it
// touches: the damaged bytes are copied aside (one console line) and the good
// values written back. A file with nothing readable is set aside under a
// dated name and the defaults are used.
#include <cstddef>
#include <filesystem>
#include <string>

namespace svc {

class PlayerSettings {
public:
    static constexpr int FORMAT = 1;
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr int MAX_SCALE = 16;
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    bool mute = false;
    int scale = 0;
    bool fullscreen = false;
    double musicVolume = 1.0;
    double effectsVolume = 1.0;

    static std::filesystem::path filePath();
    // Never fails: a missing or damaged file gives the defaults.
    static PlayerSettings load();
    // False (and *error) when the device refused; the file on disk is then unchanged.
    bool save(std::string* error = nullptr) const;

    bool operator==(const PlayerSettings&) const = default;
};

}  // namespace svc
