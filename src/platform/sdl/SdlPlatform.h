#pragma once
// The desktop (and phone) window: 600 x 350 units shown at their own size or N times larger,
// resizable, F11 for desktop fullscreen; sharp integer scaling with letterboxing on the desktop,
// each axis stretched to fill on the phone. Vsync where the driver has it; real elapsed time per
// frame.
#include <cstdio>
#include <map>
#include <memory>

#include "runtime/Sprite.h"

#include "platform/sdl/GamepadMapper.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/services/WindowControl.h"
#include "platform/sdl/PlatformBase.h"

namespace plat {

class SdlPlatform : public PlatformBase, public svc::WindowControl {
public:
    explicit SdlPlatform(PlatformOptions o);
    ~SdlPlatform() override;

    bool init(std::string* error) override;
    bool pollInput() override;
    double frameStepMs() override;
    void present() override;
    bool screenshot(const std::string& path, std::string* error) override;
    bool isHeadless() const override { return false; }
    bool fullscreen() const override;
    int windowScale() const override;
    double refreshHz() const override;

    // The options screen's view of the window.
    bool isFullscreen() const override { return fullscreen(); }
    void setFullscreen(bool on) override;
    int scale() const override { return windowScale(); }
    int largestScale() const override;
    void setScale(int scale) override;

    // The largest whole multiple of 600 x 350 that fits about 80 % of a desktop of w x h (at least 1).
    static int fitScale(int desktopW, int desktopH);
    // `scale`, or the largest whole multiple that fits a usable area of w x h whole (at least 1):
    // a remembered size from a larger desktop must not open partly off this one.
    static int clampScale(int scale, int usableW, int usableH);
    // Where a window of w x h goes: centred in the usable area, its top-left corner never outside it.
    static void centre(int w, int h, int areaX, int areaY, int areaW, int areaH, int& x, int& y);

private:
    void toggleFullscreen();
    // F12: a dated PNG of the frame into the pictures folder, and a short note over the game.
    void saveScreenshot();
    void showNote(const std::string& text);
    void dropNoteWhenDue();

    void setIcon();
    // With --debug: frames per second and the time a frame takes (input to present, without
    // waiting for the next slot) in the window title, twice a second.
    void showFrameStats();
    void fitPhone();
    void translate(const SDL_Event& e);
    // Game controllers come and go at any time; each is opened when it appears.
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    Uint64 lastCounter_ = 0;
    Uint64 frameStart_ = 0, statSince_ = 0;
    std::size_t statFrames_ = 0;
    double workMs_ = 0;
    bool video_ = false;
    bool controllers_ = false;  // the controller subsystem is up
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    GamepadMapper padKeys_;
    SdlBrowser browser_;
    std::shared_ptr<rt::Sprite> note_;  // "Screenshot saved ..." over the game for a moment
    Uint64 noteUntil_ = 0;
    bool shotAsked_ = false;  // the game's links open in the system's browser while the window is up
};

}  // namespace plat
