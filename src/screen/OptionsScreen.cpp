/*
 * Shows and changes the sound levels, the window and the two keys of each action. While on the
 * stage it holds the key focus: takeKeys() remembers the former holder and releaseKeys() gives the
 * focus back. A click goes to pressed(), which applies the change or sets waiting_ to a key slot;
 * the next key then goes to keyWhileWaiting(). Both finish with refresh(), which redraws the
 * values from the services, so the screen keeps no copy of the settings.
 */
#include "screen/OptionsScreen.h"

#include <cmath>

#include "kit/Press.h"
#include "kit/TextHelper.h"
#include "platform/services/WindowControl.h"
#include "runtime/Runtime.h"
#include "screen/BackButton.h"
#include "kit/ui/MButton.h"
#include "screen/ScreenFlow.h"

namespace {
constexpr double LEFT_X = 50, VALUE_X = 235, KEYS_X = 315, SLOT_X[2] = {478, 538};
constexpr double ROW_Y = 72, ROW_STEP = 32, KEY_Y = 86, KEY_STEP = 21;

void setLabel(MButton& b, const std::string& text) {
    b.field().setText(text);
    // The field is centred on the button's own x, so each change of text needs a new offset: a
    // width of 40 gives -20.
    b.field().x = -b.field().boxWidth() / 2;
}
}  // namespace

OptionsScreen::OptionsScreen() : focus_(*this) {}

// The stage's focus is a plain pointer, so it must stop pointing here before the object goes.
OptionsScreen::~OptionsScreen() { releaseKeys(); }

std::shared_ptr<OptionsScreen> OptionsScreen::make(bool closesItself) {
    auto s = std::make_shared<OptionsScreen>();
    s->closesItself_ = closesItself;
    // closesItself_ is set by now, but build() does not read it; the back button's listener does,
    // at the moment of the press.
    s->build();
    return s;
}

void OptionsScreen::takeKeys() {
    // Taking the keys twice would record this screen as its own predecessor and lose the real one.
    if (holdsKeys_) return;
    holdsKeys_ = true;
    auto& stage = rt::Runtime::get().stage();
    focusBefore_.reset();
    // Held weakly, so that a former holder destroyed while the options are open is noticed in
    // releaseKeys().
    if (stage.focus) focusBefore_ = stage.focus->weak_from_this();
    stage.focus = this;
    // Key presses end here; releases go on, so a key held before the screen opened is seen let go.
    on(rt::ev::KEY_DOWN, this, [this](rt::Event& e) {
        e.stopPropagation();
        if (!ScreenFlow::touchInput) focus_.key(static_cast<rt::KeyboardEvent&>(e).keyCode);
    });
}

void OptionsScreen::releaseKeys() {
    // Leaving can come here more than once, from the back button, the removal and the destructor;
    // only the first call acts.
    if (!holdsKeys_) return;
    holdsKeys_ = false;
    off(rt::ev::KEY_DOWN, this);
    auto& stage = rt::Runtime::get().stage();
    if (stage.focus == this) {
        auto before = focusBefore_.lock();
        // The focus goes back only to an object that still exists and is on the stage; otherwise
        // nobody gets it.
        stage.focus = before && before->onStage() ? before.get() : nullptr;
    }
    focusBefore_.reset();
}

std::shared_ptr<rt::TextField> OptionsScreen::label(const std::string& text, double size, double px, double py) {
    auto t = TextHelper::createLabel(text, size, TEXT_COLOR, "_arabolic", true);
    t->x = px;
    t->y = py;
    t->mouseEnabled = false;
    addChild(t);
    return t;
}

std::shared_ptr<MButton> OptionsScreen::button(const std::string& text, double px, double py, double size) {
    auto b = MButton::make(text, TEXT_COLOR, size);
    b->x = px;
    b->y = py;
    addChild(b);
    return b;
}

void OptionsScreen::build() {
    auto cover = std::make_shared<rt::Shape>();
    cover->graphics.beginFill(0x000000, 0.75);
    cover->graphics.drawRect(0, 0, ScreenFlow::gameWidth, ScreenFlow::gameHeight);
    cover->graphics.endFill();
    addChild(cover);
    auto panel = std::make_shared<rt::Shape>();
    panel->graphics.lineStyle(3, 0x5A4300, 1);
    panel->graphics.beginFill(0xF6E7C1);
    panel->graphics.drawRoundRect(25, 12, 550, 326, 18);
    panel->graphics.endFill();
    panel->graphics.lineStyle(1, 0xC9A96B, 1);
    panel->graphics.moveTo(KEYS_X - 18, 60);
    panel->graphics.lineTo(KEYS_X - 18, 248);
    addChild(panel);

    auto title = label("Options", 22, 0, 18);
    title->x = (ScreenFlow::gameWidth - title->boxWidth()) / 2;

    label("Music volume", 14, LEFT_X, ROW_Y);
    // In each pair index 0 lowers and index 1 raises; pressed() relies on that order.
    musicBtn_ = {button("-", VALUE_X - 48, ROW_Y - 3, 18), button("+", VALUE_X + 48, ROW_Y - 3, 18)};
    musicValue_ = label("", 14, VALUE_X, ROW_Y);
    label("Sound volume", 14, LEFT_X, ROW_Y + ROW_STEP);
    soundBtn_ = {button("-", VALUE_X - 48, ROW_Y + ROW_STEP - 3, 18),
                 button("+", VALUE_X + 48, ROW_Y + ROW_STEP - 3, 18)};
    soundValue_ = label("", 14, VALUE_X, ROW_Y + ROW_STEP);
    // The window's rows only where there is a window to change.
    if (svc::WindowControl::current()) {
        label("Fullscreen", 14, LEFT_X, ROW_Y + 2 * ROW_STEP);
        fullBtn_ = button("Off", VALUE_X, ROW_Y + 2 * ROW_STEP - 1);
        label("Window size", 14, LEFT_X, ROW_Y + 3 * ROW_STEP);
        scaleBtn_ = {button("-", VALUE_X - 48, ROW_Y + 3 * ROW_STEP - 3, 18),
                     button("+", VALUE_X + 48, ROW_Y + 3 * ROW_STEP - 3, 18)};
        scaleValue_ = label("", 14, VALUE_X, ROW_Y + 3 * ROW_STEP);
    }

    label("Keys in a level", 14, KEYS_X, 60);
    for (int a = 0; a < svc::KeyBindings::ACTIONS; ++a) {
        // Rows start at 88 and go down by 21, so the third is at 130. The two buttons sit 2 higher
        // than their label.
        const double rowY = KEY_Y + 2 + a * KEY_STEP;
        label(svc::KeyBindings::info(a).label, 12, KEYS_X, rowY);
        for (int s = 0; s < 2; ++s) keyBtn_[std::size_t(a)][std::size_t(s)] = button("", SLOT_X[s], rowY - 2, 12);
    }
    message_ = label("", 12, 0, 256);
    defaults_ = button("Default keys", 420, 284, 14);
    back_ = BackButton::make();
    back_->x = 60;
    back_->y = 282;
    addChild(back_);

    std::vector<std::weak_ptr<rt::DisplayObject>> order{musicBtn_[0], musicBtn_[1], soundBtn_[0], soundBtn_[1]};
    // Without a window these pointers stay null, so the row is left out of the focus order too.
    if (fullBtn_) order.insert(order.end(), {fullBtn_, scaleBtn_[0], scaleBtn_[1]});
    for (auto& row : keyBtn_) order.insert(order.end(), {row[0], row[1]});
    order.insert(order.end(), {defaults_, back_});
    focus_.setButtons(order);
    // Return pressed blindly here would change a setting: it presses only what the focus shows.
    focus_.enterPressesFirst = false;
    // While a slot waits, every key goes to keyWhileWaiting(), which returns true, so arrows and
    // Return can be bound or refused there instead of moving the focus.
    focus_.before = [this](int code) { return waitingForKey() && keyWhileWaiting(code); };
    focus_.onBack = [this] {
        if (back_ && back_->parent()) MenuFocus::pressObject(*back_);
    };
    on(press::clickEvent(), this, [this](rt::Event& e) { pressed(e); });
    // Leaving starts with the press on the back button: the keys go back at once, not after a fade.
    back_->on(press::downEvent(), this, [this](rt::Event&) {
        releaseKeys();
        if (!closesItself_) return;
        // Removal from the parent may drop the last reference while this listener is still
        // running; keep delays that to its end.
        auto keep = self();
        if (parent()) parent()->removeChild(this);
    });
    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event& e) {
        if (e.target == this) takeKeys();
    });
    on(rt::ev::REMOVED_FROM_STAGE, this, [this](rt::Event& e) {
        if (e.target == this) releaseKeys();
    });
    // The value texts and key buttons were created empty; this fills them for the first time.
    refresh();
}

std::string OptionsScreen::valueText(bool music) const {
    auto& snd = rt::Runtime::get().sound();
    // Rounded, not cut off: 0.29 * 100 can come out just under 29, and a plain conversion to int
    // would show 28.
    return std::to_string(int(std::lround((music ? snd.musicLevel() : snd.effectsLevel()) * 100))) + " %";
}

void OptionsScreen::refresh() {
    auto centreOn = [](rt::TextField& t, const std::string& text) {
        t.setText(text);
        t.x = VALUE_X - t.boxWidth() / 2;
    };
    centreOn(*musicValue_, valueText(true));
    centreOn(*soundValue_, valueText(false));
    // Both tests are needed: the window must be there now, and its rows must have been created in
    // build().
    if (auto* w = svc::WindowControl::current(); w && fullBtn_) {
        setLabel(*fullBtn_, w->isFullscreen() ? "On" : "Off");
        centreOn(*scaleValue_, std::to_string(w->scale()) + " x");
    }
    const auto& keys = svc::KeyBindings::current();
    for (int a = 0; a < svc::KeyBindings::ACTIONS; ++a)
        for (int s = 0; s < 2; ++s) {
            // The slot that waits for a key shows a question mark; the others show the name of
            // their bound key.
            const bool asked = waiting_.action == a && waiting_.slot == s;
            setLabel(*keyBtn_[std::size_t(a)][std::size_t(s)],
                     asked ? "?" : svc::KeyBindings::keyName(keys.keys(a)[std::size_t(s)]));
        }
}

void OptionsScreen::say(const std::string& text) {
    messageText_ = text;
    message_->setText(text);
    // Centred again for every message, since the width changes with the text.
    message_->x = (ScreenFlow::gameWidth - message_->boxWidth()) / 2;
}

void OptionsScreen::changeVolume(bool music, double by) {
    auto& snd = rt::Runtime::get().sound();
    // Whole steps, so ten presses down from any level reach silence exactly.
    auto step = [by](double v) { return std::clamp(std::round((v + by) * 10) / 10, 0.0, 1.0); };
    // The two levels are set together, so the one that does not change is passed back as it is.
    if (music)
        snd.setPlayerLevels(step(snd.musicLevel()), snd.effectsLevel());
    else
        snd.setPlayerLevels(snd.musicLevel(), step(snd.effectsLevel()));
}

// Takes one key for the waiting slot. Escape leaves the binding alone, Backspace empties the
// second slot, a refused key gives the reason, and any other key is bound.
bool OptionsScreen::keyWhileWaiting(int code) {
    // Copied out because waiting_ is cleared before the messages are put together, and the old
    // name is read before bind() can replace it.
    const int action = waiting_.action, slot = waiting_.slot;
    auto& keys = svc::KeyBindings::current();
    const std::string old = svc::KeyBindings::keyName(keys.keys(action)[std::size_t(slot)]);
    if (code == rt::key::ESCAPE) {
        waiting_ = {};
        say(std::string(svc::KeyBindings::info(action).label) + " keeps " + old);
    } else if (code == rt::key::BACKSPACE && slot == 1) {
        keys.bind(action, slot, 0);
        waiting_ = {};
        say(std::string(svc::KeyBindings::info(action).label) + " has one key now");
    } else if (std::string why = keys.refusal(action, slot, code); !why.empty()) {
        // waiting_ stays set here, so the next key is another try for the same slot.
        say(why + "; press another key (Escape keeps " + old + ")");
    } else {
        keys.bind(action, slot, code);
        waiting_ = {};
        say(std::string(svc::KeyBindings::info(action).label) + ": " + svc::KeyBindings::keyName(code));
    }
    refresh();
    return true;
}

void OptionsScreen::pressed(rt::Event& e) {
    auto* t = dynamic_cast<rt::DisplayObject*>(e.target);
    for (; t && t != this; t = t->parent())
        if (dynamic_cast<MButton*>(t)) break;
    // A click beside the buttons ends here, before waiting_ is cleared, so a slot goes on waiting
    // for its key.
    if (!t || t == this) return;
    // A click on a button gives up any slot still waiting; if it was a key button, the loop below
    // sets the new one.
    waiting_ = {};
    say("");
    if (t == musicBtn_[0].get() || t == musicBtn_[1].get()) changeVolume(true, t == musicBtn_[1].get() ? VOLUME_STEP : -VOLUME_STEP);
    if (t == soundBtn_[0].get() || t == soundBtn_[1].get()) changeVolume(false, t == soundBtn_[1].get() ? VOLUME_STEP : -VOLUME_STEP);
    if (auto* w = svc::WindowControl::current()) {
        if (t == fullBtn_.get()) w->setFullscreen(!w->isFullscreen());
        if (t == scaleBtn_[0].get() || t == scaleBtn_[1].get()) {
            // At scale 1 the minus button gives 0, which meets neither branch, so nothing happens.
            // One above the largest scale gives the message and leaves the window as it is.
            const int next = w->scale() + (t == scaleBtn_[1].get() ? 1 : -1);
            if (next > w->largestScale())
                say("A larger window does not fit this screen");
            else if (next >= 1)
                w->setScale(next);
        }
    }
    if (t == defaults_.get()) {
        svc::KeyBindings::current().restoreDefaults();
        say("The default keys are back");
    }
    for (int a = 0; a < svc::KeyBindings::ACTIONS; ++a)
        for (int s = 0; s < 2; ++s)
            if (t == keyBtn_[std::size_t(a)][std::size_t(s)].get()) {
                waiting_ = {a, s};
                const std::string old = svc::KeyBindings::keyName(svc::KeyBindings::current().keys(a)[std::size_t(s)]);
                // Backspace is offered for the second slot only, matching what keyWhileWaiting()
                // accepts.
                say("Press a key for " + std::string(svc::KeyBindings::info(a).label) + " (Escape keeps " + old +
                    (s == 1 ? ", Backspace clears it)" : ")"));
            }
    // Comes last, so that the new values and the question mark of a slot just chosen are drawn
    // together.
    refresh();
}
