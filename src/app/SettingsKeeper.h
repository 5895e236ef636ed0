#pragma once
// Keeps the player's settings file in step with what the player does during a run: M (mute), F11
// (fullscreen), resizing the window, and the options screen's volumes (read from the runtime's sound
// system, where that screen sets them) and keys (svc::KeyBindings::current()). Choices made for one run on the command line are not
// written; only changes seen during the run are.
#include <optional>

#include "platform/services/PlayerSettings.h"

namespace app {

class SettingsKeeper {
public:
    explicit SettingsKeeper(svc::PlayerSettings saved) : saved_(saved) {}

    // Once a frame. The first call only notes how the run started; a later change is saved at
    // once, so a run that ends badly keeps it. windowScale 0: there is no window.
    void update(bool mute, bool fullscreen, int windowScale);

    const svc::PlayerSettings& saved() const { return saved_; }

private:
    struct Seen {
        bool mute, fullscreen;
        int scale;
        double music, effects;
        svc::KeyBindings keys;
    };
    svc::PlayerSettings saved_;
    std::optional<Seen> last_;
    bool reported_ = false;  // one line for a device that refuses, not one a frame
};

}  // namespace app
