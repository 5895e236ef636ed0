// Any bytes as settings.json: loading never crashes, and the settings saved after it read back
// the same.
#include <cstdint>
#include <cstdlib>

#include "FuzzDir.h"
#include "platform/services/PlayerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::freshFile("settings.json", data, size);
    svc::PlayerSettings s = svc::PlayerSettings::load();
    if (s.scale < 0 || s.scale > svc::PlayerSettings::MAX_SCALE || !(s.musicVolume >= 0 && s.musicVolume <= 1) ||
        !(s.effectsVolume >= 0 && s.effectsVolume <= 1))
        std::abort();
    // A repaired file reads as what load() answered.
    if (svc::PlayerSettings::load() != s) std::abort();
    s.mute = !s.mute;
    if (!s.save()) std::abort();
    if (fuzz::readAll(file).size() > svc::PlayerSettings::MAX_FILE_BYTES) std::abort();
    if (svc::PlayerSettings::load() != s) std::abort();
    return 0;
}
