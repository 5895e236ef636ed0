#pragma once
// What the window platform and the headless one share: the renderer, the asset loader with its
// font and sound sinks, and the runtime hooks (text engine, sound system, drawToBitmap) that are
// installed on init and taken back on destruction.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/sdl/AudioOpener.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlSound.h"

namespace rt {
class SoundSystem;
class TextEngine;
}  // namespace rt

namespace plat {

class PlatformBase : public Platform {
public:
    explicit PlatformBase(PlatformOptions o) : opts_(std::move(o)) {}
    ~PlatformBase() override;

    AssetLoader& loader() override { return loader_; }
    void render() override;
    double lastRenderMs() const override { return lastRenderMs_; }
    Renderer& renderer() { return *renderer_; }
    const PlatformOptions& options() const { return opts_; }

protected:
    // Installs the text engine, a silent sound system (lengths read from the files) and
    // drawToBitmap, and lists the assets. With an audio opener, its device (if it got one) takes
    // over from the silent system when the first sound is loaded.
    bool setUp(SDL_Renderer* r, std::unique_ptr<AudioOpener> audio, std::string* error);
    // Drops everything that holds SDL objects; derived destructors call it before closing SDL.
    void tearDown();
    static bool savePng(SDL_Surface* s, const std::string& path, std::string* error);

    PlatformOptions opts_;
    AssetLoader loader_;
    std::unique_ptr<Renderer> renderer_;
    double lastRenderMs_ = 0;

private:
    void takeAudio();

    std::unique_ptr<AudioOpener> audio_;
    rt::TextEngine* text_ = nullptr;
    rt::SoundSystem* sound_ = nullptr;
    SdlSound* sdlSound_ = nullptr;
    bool ttf_ = false;
};

}  // namespace plat
