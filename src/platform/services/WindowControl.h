#pragma once
// The game window as the options screen may change it: desktop fullscreen and the whole scale of
// 600 x 350 it is shown at. The desktop platform installs itself; without a window (headless runs,
// tests) there is none and the screen leaves those rows out.
namespace svc {

class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual bool isFullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual int scale() const = 0;
    // The largest whole scale that fits the desktop the window is on.
    virtual int largestScale() const = 0;
    // Leaves fullscreen, sizes the window and centres it on its desktop.
    virtual void setScale(int scale) = 0;

    static WindowControl* current() { return current_; }
    static void install(WindowControl* w) { current_ = w; }

private:
    static inline WindowControl* current_ = nullptr;
};

}  // namespace svc
