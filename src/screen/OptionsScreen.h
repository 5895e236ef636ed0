#pragma once
// The options screen over the main menu: music and sound volumes (heard at once), fullscreen and
// window size (with a window to change), and the level's keys. A key button waits for the next key
// pressed: Escape keeps the old one, Backspace clears a second key, a key in use elsewhere or kept
// by the menus is refused with a line saying why. "Defaults" gives back the default keys. Every
// change is the running game's at once; the shell remembers it (SettingsKeeper).
// While shown it takes the window's keys (it holds the stage's key focus and keeps key presses
// from the screen or paused level under it). Over the main menu the menu closes it when its back
// button is pressed; opened from elsewhere (the pause box) it closes itself.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/KeyBindings.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"
#include "kit/ui/MenuFocus.h"

class BackButton;
class MButton;

class OptionsScreen : public rt::Sprite {
public:
    static constexpr std::uint32_t TEXT_COLOR = 0x332915;
    static constexpr double VOLUME_STEP = 0.1;

    OptionsScreen();
    ~OptionsScreen() override;
    static std::shared_ptr<OptionsScreen> make(bool closesItself = false);

    MenuFocus& focus() { return focus_; }
    BackButton* backButton() { return back_.get(); }
    // What the buttons are, for tests and the keyboard.
    MButton& volumeButton(bool music, bool louder) { return *(music ? musicBtn_ : soundBtn_)[louder ? 1 : 0]; }
    MButton* fullscreenButton() { return fullBtn_.get(); }
    MButton* scaleButton(bool larger) { return scaleBtn_[larger ? 1 : 0].get(); }
    MButton& keyButton(int action, int slot) { return *keyBtn_[std::size_t(action)][std::size_t(slot)]; }
    MButton& defaultsButton() { return *defaults_; }
    const std::string& message() const { return messageText_; }
    bool waitingForKey() const { return waiting_.action >= 0; }
    std::string valueText(bool music) const;

private:
    void build();
    void takeKeys();
    void releaseKeys();
    void pressed(rt::Event& e);
    bool keyWhileWaiting(int code);
    void changeVolume(bool music, double by);
    void refresh();
    void say(const std::string& text);
    std::shared_ptr<rt::TextField> label(const std::string& text, double size, double px, double py);
    std::shared_ptr<MButton> button(const std::string& text, double x, double y, double size = 14);

    struct Waiting {
        int action = -1, slot = 0;
    } waiting_;
    std::shared_ptr<BackButton> back_;
    std::array<std::shared_ptr<MButton>, 2> musicBtn_, soundBtn_, scaleBtn_;
    std::shared_ptr<MButton> fullBtn_, defaults_;
    std::array<std::array<std::shared_ptr<MButton>, 2>, svc::KeyBindings::ACTIONS> keyBtn_;
    std::shared_ptr<rt::TextField> musicValue_, soundValue_, fullValue_, scaleValue_, message_;
    std::string messageText_;
    bool closesItself_ = false;
    std::weak_ptr<rt::DisplayObject> focusBefore_;
    bool holdsKeys_ = false;
    MenuFocus focus_;
};
