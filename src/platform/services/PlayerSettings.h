#pragma once
// What the player chose last time: sound, window size and fullscreen.
//
// settings.json in the config folder (beside progress.json in the app folder with --data-dir):
//   {"format": 1, "settings": {"mute": false, "scale": 0, "fullscreen": false,
//                              "musicVolume": 1.0, "effectsVolume": 1.0,
//                              "keys": {"jump": [90, 65], "pause": [32, 0], ...}}}
// scale 0 means "fit the desktop". Written atomically. A damaged file is set
// aside under a dated name (one console line) and the defaults are used; a
// value of the wrong type or out of range is dropped on its own, the rest kept.
// Keys are game key codes (0: none); a set of keys that gives one key two
// actions, or leaves an action without a key, is dropped whole (one console
// line) for the default keys.
#include <filesystem>
#include <string>

#include "platform/services/KeyBindings.h"

namespace svc {

class PlayerSettings {
public:
    static constexpr int FORMAT = 1;
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr int MAX_SCALE = 16;

    bool mute = false;
    int scale = 0;
    bool fullscreen = false;
    double musicVolume = 1.0;
    double effectsVolume = 1.0;
    KeyBindings keys;

    static std::filesystem::path filePath();
    // Never fails: a missing or damaged file gives the defaults.
    static PlayerSettings load();
    // False (and *error) when the device refused; the file on disk is then unchanged.
    bool save(std::string* error = nullptr) const;

    bool operator==(const PlayerSettings&) const = default;
};

}  // namespace svc
