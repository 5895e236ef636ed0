#include "app/SettingsKeeper.h"

#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"

namespace app {

void SettingsKeeper::update(bool mute, bool fullscreen, int windowScale) {
    const rt::SoundSystem& sound = rt::Runtime::get().sound();
    Seen now{mute, fullscreen, windowScale, sound.musicLevel(), sound.effectsLevel(), svc::KeyBindings::current()};
    if (!last_) {
        last_ = now;
        return;
    }
    svc::PlayerSettings next = saved_;
    if (now.mute != last_->mute) next.mute = now.mute;
    if (now.fullscreen != last_->fullscreen) next.fullscreen = now.fullscreen;
    if (now.music != last_->music) next.musicVolume = now.music;
    if (now.effects != last_->effects) next.effectsVolume = now.effects;
    if (now.keys != last_->keys) next.keys = now.keys;
    // A fullscreen window's size says nothing about the window the player wants back.
    if (!now.fullscreen && now.scale > 0 && now.scale != last_->scale) next.scale = now.scale;
    // The size leaving fullscreen is the one the window had before: note it, it is no choice.
    if (now.fullscreen != last_->fullscreen) next.scale = saved_.scale;
    last_ = now;
    if (next == saved_) return;
    std::string error;
    if (!next.save(&error)) {
        if (!reported_) svc::TraceConsole::report("settings not saved: " + error + "; they last for this run");
        reported_ = true;
        saved_ = next;
        return;
    }
    saved_ = next;
    reported_ = false;
}

}  // namespace app
