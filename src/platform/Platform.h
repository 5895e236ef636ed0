#pragma once
// The window (or the memory surface of a headless run), its input, sound and asset loading behind
// one interface. No SDL type appears here: the application shell includes this without SDL.
//
// Typical use:
//   auto p = plat::Platform::create(opts, &err);          // nullptr + err on bad options
//   if (!p || !p->init(&err)) { print err; exit 1; }
//   while (!p->loader().done()) {                          // fonts first, then pictures, sounds
//       if (!p->loader().step(8)) { print p->loader().error(); exit 1; }
//       ... draw the preloader from p->loader().fraction() ...
//       p->pollInput(); p->render(); p->present();
//   }
//   while (p->pollInput()) { rt.frame(p->frameStepMs()); p->render(); p->present(); }
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class AssetLoader;

struct PlatformOptions {
    bool headless = false;
    int scale = 1;  // window size as a multiple of 600 x 350 (desktop); 0: fit the desktop
    bool fullscreen = false;  // desktop fullscreen from the start (F11 toggles it later)
    bool phone = false;  // stretch each axis to fill the window, no letterbox
    std::string renderer = "auto";  // auto, gl, gles or software
    bool debug = false;  // frame rate and frame time in the window title
    std::string assetDir;  // the built assets folder (img/ snd/ music/ fonts/ levels/)
    std::string title = "Tezrin";
    std::string iconPath;  // PNG for the window icon; none or unreadable: no icon
};

class Platform {
public:
    static constexpr int WIDTH = 600, HEIGHT = 350;

    virtual ~Platform() = default;
    // Checks the options (scale >= 1, an asset folder given); the SDL or headless implementation.
    static std::unique_ptr<Platform> create(const PlatformOptions& o, std::string* error);

    // Opens the window (or memory surface), renderer, fonts, audio, and installs the runtime's
    // text engine, sound system and drawToBitmap. Lists the assets for the loader.
    virtual bool init(std::string* error) = 0;
    virtual AssetLoader& loader() = 0;
    // Translates pending input into the stage's queue. False once the player closed the window or
    // the game asked to quit (rt::Runtime::requestQuit).
    virtual bool pollInput() = 0;
    // Real milliseconds since the previous call (SDL), or exactly Clock::VIRTUAL_STEP_MS (headless).
    virtual double frameStepMs() = 0;
    // Draws the whole display tree of rt::Runtime::get().stage().
    virtual void render() = 0;
    virtual void present() = 0;
    // Writes a PNG of the last rendered frame (600 x 350 headless; the window's pixels otherwise).
    virtual bool screenshot(const std::string& path, std::string* error) = 0;
    virtual bool isHeadless() const = 0;
    // The window as the player left it: desktop fullscreen, and the whole multiple of 600 x 350 its
    // size holds (0 when there is no window).
    virtual bool fullscreen() const { return false; }
    virtual int windowScale() const { return 0; }
    // The display's refresh rate, for pacing frames when vsync is not honoured.
    virtual double refreshHz() const { return 60; }
    // Milliseconds the last render() took (for the debug overlay and benchmarks).
    virtual double lastRenderMs() const = 0;
};

}  // namespace plat
