#include "platform/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/AudioOpener.h"
#include "platform/services/DataPaths.h"
#include "platform/services/Services.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "runtime/Shape.h"
#include "runtime/TextField.h"

namespace plat {

namespace {
constexpr int PlayerSettingsMaxScale = 16;  // the largest scale --scale and the settings take
}  // namespace

SdlPlatform::SdlPlatform(PlatformOptions o)
    : PlatformBase(std::move(o)),
      padKeys_([](int code, bool down) { rt::Runtime::get().stage().queueKey(code, down, true); }) {}

SdlPlatform::~SdlPlatform() {
    if (&svc::Services::browser() == &browser_) svc::Services::setBrowser(nullptr);
    if (svc::WindowControl::current() == this) svc::WindowControl::install(nullptr);
    for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
    pads_.clear();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    tearDown();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool SdlPlatform::init(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + " (" + SDL_GetError() + ")";
        return false;
    };
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return !v || !*v;
    };
    // With neither X nor Wayland named, only the console's own display is left; probing the
    // others would only print their libraries' complaints.
#ifndef __EMSCRIPTEN__
    // (A browser has neither, and only its own driver.)
    if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        // Without any display the window could only run invisibly: say so and stop.
        if (error)
            *error =
                std::string("no display to open the window on (") + SDL_GetError() + "); --headless runs without one";
        return false;
    }
    video_ = true;
    // SDL falls back to drawing off screen when it finds no display; a game window nobody can
    // see is no use, so that counts as no display unless the driver was asked for by name.
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    if (videoDriver && (std::string(videoDriver) == "offscreen" || std::string(videoDriver) == "dummy") &&
        unset("SDL_VIDEODRIVER")) {
        if (error) *error = "no display to open the window on; --headless runs without one";
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Touches are sent as touches and the mouse stays the mouse: SDL makes neither out of the
    // other. Which one stands in for the other is the game's choice (the stage's mouseAsTouch and
    // touchAsMouse), the same live and in a replay, so one tap is one press.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Controllers are optional: without them the game is played as before. Those already plugged
    // in are announced as "added" like the ones plugged in later.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) svc::TraceConsole::trace(std::string("no game controllers: ") + SDL_GetError());

    int scale = opts_.scale;
    SDL_Rect usable{0, 0, 0, 0};
    const bool knowsDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (scale <= 0) scale = knowsDesktop ? fitScale(usable.w, usable.h) : 1;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (knowsDesktop && !opts_.phone) {
        const int fits = clampScale(scale, usable.w, usable.h);
        if (fits != scale)
            svc::TraceConsole::trace("window scale " + std::to_string(scale) + " does not fit the " +
                                     std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                                     " desktop; opening at scale " + std::to_string(fits));
        scale = fits;
        centre(WIDTH * scale, HEIGHT * scale, usable.x, usable.y, usable.w, usable.h, x, y);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (opts_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(opts_.title.c_str(), x, y, WIDTH * scale, HEIGHT * scale, flags);
    if (!window_) return fail("cannot open the window");
    svc::TraceConsole::trace("window " + std::to_string(WIDTH * scale) + " x " + std::to_string(HEIGHT * scale) +
                             (opts_.fullscreen ? ", desktop fullscreen" : ", windowed"));
    const std::string driver = RendererChoice::driver(opts_.renderer, RendererChoice::hasGraphicsDriver());
    if (driver != "software") {
        if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        sdlRenderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!sdlRenderer_)
            svc::TraceConsole::trace("no " + (driver.empty() ? std::string("accelerated") : driver) + " renderer (" +
                                     SDL_GetError() + "); drawing in software");
    }
    if (!sdlRenderer_) {
        // SDL would otherwise show the software frame through a GL texture, loading the whole GL
        // stack (~55 MB, most of the start-up) that drawing in software is chosen to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdlRenderer_) return fail("cannot create a renderer");
    // After the renderer: making it may build the window anew, which forgets both.
    // Below one unit a pixel the picture would be cut, not scaled.
    SDL_SetWindowMinimumSize(window_, WIDTH, HEIGHT);
    setIcon();
    if (opts_.phone) {
        fitPhone();
    } else {
        SDL_RenderSetLogicalSize(sdlRenderer_, WIDTH, HEIGHT);
        SDL_RenderSetIntegerScale(sdlRenderer_, SDL_TRUE);
    }

    lastCounter_ = 0;
    svc::Services::setBrowser(&browser_);
    if (!opts_.phone) svc::WindowControl::install(this);
    if (!setUp(sdlRenderer_, std::make_unique<AudioOpener>(), error)) return false;
    // Drawing in software, a texture is plain memory like the picture it came from.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        renderer_->setWholeTiles(true);
    return true;
}

int SdlPlatform::fitScale(int desktopW, int desktopH) {
    const int byWidth = desktopW * 4 / (5 * WIDTH), byHeight = desktopH * 4 / (5 * HEIGHT);
    return std::clamp(std::min(byWidth, byHeight), 1, 16);
}

int SdlPlatform::clampScale(int scale, int usableW, int usableH) {
    const int fits = std::max(1, std::min(usableW / WIDTH, usableH / HEIGHT));
    return std::clamp(scale, 1, fits);
}

void SdlPlatform::centre(int w, int h, int areaX, int areaY, int areaW, int areaH, int& x, int& y) {
    x = areaX + std::max(0, (areaW - w) / 2);
    y = areaY + std::max(0, (areaH - h) / 2);
}

void SdlPlatform::setIcon() {
    if (opts_.iconPath.empty()) return;
    SDL_Surface* icon = IMG_Load(opts_.iconPath.c_str());
    if (!icon) {
        svc::TraceConsole::trace("no window icon: " + opts_.iconPath + " (" + IMG_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool SdlPlatform::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

int SdlPlatform::windowScale() const {
    if (!window_) return 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return std::max(1, std::min(w / WIDTH, h / HEIGHT));
}

void SdlPlatform::fitPhone() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0 && w > 0 && h > 0)
        SDL_RenderSetScale(sdlRenderer_, float(w) / WIDTH, float(h) / HEIGHT);
#ifdef __ANDROID__
    // On-screen controls size themselves from the real screen; a desktop keeps the defaults.
    rt::Stage& st = rt::Runtime::get().stage();
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) st.screenDPI = dpi;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0) st.fullScreenWidth = std::max(mode.w, mode.h);
#endif
}

void SdlPlatform::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        svc::TraceConsole::trace(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.count(id)) {
        SDL_GameControllerClose(c);  // already open: SDL counts opens, drop the extra one
        return;
    }
    pads_[id] = c;
}

void SdlPlatform::closeController(SDL_JoystickID id) {
    padKeys_.removeDevice(id);
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
}

void SdlPlatform::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (opts_.phone) fitPhone();
}

void SdlPlatform::setFullscreen(bool on) {
    if (window_ && on != fullscreen()) toggleFullscreen();
}

int SdlPlatform::largestScale() const {
    SDL_Rect usable;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    return clampScale(PlayerSettingsMaxScale, usable.w, usable.h);
}

void SdlPlatform::setScale(int scale) {
    if (!window_) return;
    setFullscreen(false);
    scale = std::clamp(scale, 1, largestScale());
    SDL_SetWindowSize(window_, WIDTH * scale, HEIGHT * scale);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable) == 0) {
        int x = 0, y = 0;
        centre(WIDTH * scale, HEIGHT * scale, usable.x, usable.y, usable.w, usable.h, x, y);
        SDL_SetWindowPosition(window_, x, y);
    }
}

void SdlPlatform::translate(const SDL_Event& e) {
    rt::Stage& st = rt::Runtime::get().stage();
    using T = rt::Stage::InputType;
    // Mouse positions: the renderer's logical size already maps them to window units on the
    // desktop; the stretched phone view is mapped here.
    auto units = [&](int x, int y, double& ux, double& uy) {
        ux = x;
        uy = y;
        if (opts_.phone) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            if (w > 0 && h > 0) {
                ux = double(x) * WIDTH / w;
                uy = double(y) * HEIGHT / h;
            }
        }
    };
    double ux, uy;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // F11 and Alt+Enter, the two usual fullscreen keys, belong to the window, not the game.
            const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                  (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.key.keysym.sym == SDLK_F11 || altEnter) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
                break;
            }
            if (e.key.keysym.sym == SDLK_F12) {
                // Taken after this frame is drawn, so the picture is what the player saw.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) shotAsked_ = true;
                break;
            }
            // Held keys repeat as further key presses, as the game expects.
            if (int code = KeyMap::gameCode(e.key.keysym.sym)) st.queueKey(code, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse events a system still makes from a finger would press a second time.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            units(e.motion.x, e.motion.y, ux, uy);
            st.queuePointer(T::PointerMove, ux, uy);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            units(e.button.x, e.button.y, ux, uy);
            st.queuePointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, ux, uy);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a finger made from the mouse
            // Finger positions come normalised to the drawn area.
            T t = e.type == SDL_FINGERDOWN ? T::TouchBegin : (e.type == SDL_FINGERUP ? T::TouchEnd : T::TouchMove);
            st.queueTouch(t, int(e.tfinger.fingerId), double(e.tfinger.x) * WIDTH, double(e.tfinger.y) * HEIGHT);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padKeys_.button(e.cbutton.which, GamepadMapper::buttonFromSdl(e.cbutton.button),
                            e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padKeys_.axis(e.caxis.which, GamepadMapper::axisFromSdl(e.caxis.axis), e.caxis.value);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                st.queue({T::FocusIn});
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                st.queue({T::FocusOut});
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && opts_.phone)
                fitPhone();
            break;
        default:
            break;
    }
}

double SdlPlatform::refreshHz() const {
    SDL_DisplayMode mode;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void SdlPlatform::showFrameStats() {
    const Uint64 now = SDL_GetPerformanceCounter(), freq = SDL_GetPerformanceFrequency();
    if (frameStart_) {
        workMs_ += double(now - frameStart_) * 1000.0 / double(freq);
        ++statFrames_;
    }
    if (!statSince_) statSince_ = now;
    const double span = double(now - statSince_) / double(freq);
    if (span < 0.5 || statFrames_ == 0) return;
    char title[128];
    std::snprintf(title, sizeof title, "%s  %.0f fps  %.2f ms a frame", opts_.title.c_str(), double(statFrames_) / span,
                  workMs_ / double(statFrames_));
    SDL_SetWindowTitle(window_, title);
    statSince_ = now;
    statFrames_ = 0;
    workMs_ = 0;
}

bool SdlPlatform::pollInput() {
    frameStart_ = SDL_GetPerformanceCounter();
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            running = false;
        else
            translate(e);
    }
    return running && !rt::Runtime::get().quitRequested();
}

double SdlPlatform::frameStepMs() {
    Uint64 now = SDL_GetPerformanceCounter();
    double ms = lastCounter_ ? double(now - lastCounter_) * 1000.0 / double(SDL_GetPerformanceFrequency())
                             : rt::Clock::VIRTUAL_STEP_MS;
    lastCounter_ = now;
    return ms;
}

void SdlPlatform::present() {
    if (shotAsked_) {
        shotAsked_ = false;
        saveScreenshot();
    }
    dropNoteWhenDue();
    if (sdlRenderer_) SDL_RenderPresent(sdlRenderer_);
    if (opts_.debug && window_) showFrameStats();
}

void SdlPlatform::saveScreenshot() {
    const std::filesystem::path folder = svc::DataPaths::picturesFolder();
    std::string err;
    if (svc::DataPaths::ensureFolder(folder, &err)) {
        const auto file = svc::DataPaths::screenshotFile(folder, std::time(nullptr));
        if (screenshot(file.string(), &err)) {
            svc::TraceConsole::trace("screenshot " + file.string());
            showNote("Screenshot saved: " + file.filename().string());
            return;
        }
    }
    svc::TraceConsole::report("tezrin: " + err);
    showNote("The screenshot could not be saved");
}

void SdlPlatform::showNote(const std::string& text) {
    rt::Stage& stage = rt::Runtime::get().stage();
    if (note_ && note_->parent()) note_->parent()->removeChild(note_.get());
    note_ = std::make_shared<rt::Sprite>();
    note_->mouseEnabled = false;
    note_->mouseChildren = false;
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_arabolic";
    f.size = 12;
    f.color = 0xFFFFFF;
    field->setDefaultTextFormat(f);
    field->setAutoSize(rt::AutoSize::Left);
    field->setText(text);
    field->x = 8;
    field->y = 3;
    auto back = std::make_shared<rt::Shape>();
    back->graphics.beginFill(0x000000, 0.7);
    back->graphics.drawRoundRect(0, 0, field->boxWidth() + 16, field->boxHeight() + 6, 8);
    back->graphics.endFill();
    note_->addChild(back);
    note_->addChild(field);
    note_->x = 8;
    note_->y = HEIGHT - field->boxHeight() - 14;
    stage.addChild(note_);
    noteUntil_ = SDL_GetTicks64() + 2500;
}

void SdlPlatform::dropNoteWhenDue() {
    if (!note_ || SDL_GetTicks64() < noteUntil_) return;
    if (note_->parent()) note_->parent()->removeChild(note_.get());
    note_.reset();
}

bool SdlPlatform::screenshot(const std::string& path, std::string* error) {
    std::vector<std::uint32_t> px;
    if (!renderer_ || !renderer_->snapshot(rt::Runtime::get().stage(), WIDTH, HEIGHT, px)) {
        if (error) *error = "cannot write screenshot " + path + " (no frame)";
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), WIDTH, HEIGHT, 32, WIDTH * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = savePng(s, path, error);
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace plat
