/*
 * Turns key and touch events into held direction flags and hero actions. A key press goes to the
 * message box first; if not taken there, it is translated by the player's bindings for the level's
 * rules, while Back and Escape are checked on the untranslated event. Keyboard and touch throws
 * share attackPressed, so an attack held on one blocks the other. What pause, help, mute and Back
 * do is left to callbacks that the constructor fills with defaults.
 */
#include "level/PlayerInput.h"

#include "level/MainGame.h"
#include "data/GameValues.h"
#include "data/GameFlags.h"
#include "game/HeroBody.h"
#include "platform/services/KeyBindings.h"
#include "runtime/Runtime.h"

namespace {
// Only the address matters: it is the owner tag under which the two stage listeners are added and
// later removed.
const char kKeys = 0;
const void* const KEYS = &kKeys;
}  // namespace

PlayerInput::PlayerInput(MainGame& level) : level_(level) {
    // Copied once, so a later change to the level's setting does not reach this object.
    touchScreen = level.settings().touchScreen;
    pauseGame = [this] { level_.pauseAllObjects(); };
    resumeGame = [this] { level_.resumeAllObjects(); };
    closeHelp = [this] { level_.resumeAllObjects(); };
    backToMain = [] {};
    muteDown = [] { toggleMute(); };
    messageShown = [] { return false; };
    messageKey = [](int) { return false; };
}

// The stage listeners capture this, so they must be gone before the object is.
PlayerInput::~PlayerInput() { removeKeyboardListeners(); }

HeroBody* PlayerInput::hero() const { return level_.getHero(); }

bool PlayerInput::heroHurting() const {
    const HeroBody* h = hero();
    return h && h->hurting();
}

void PlayerInput::toggleMute() {
    GameValues::mute = !GameValues::mute;
    rt::Runtime::get().sound().setGlobalVolume(GameValues::mute ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void PlayerInput::keyDown(const rt::KeyboardEvent& e) {
    // While the hero is hurting every press is dropped, the pause key included.
    if (heroHurting()) return;
    const int k = e.keyCode;
    // In help and pause the pause key is the only one acted on, and it means close or resume
    // instead of pause.
    if (World::mode == World::HELP) {
        if (k == PAUSE_KEY && closeHelp) closeHelp();
        return;
    }
    if (World::mode == World::PAUSE) {
        if (k == PAUSE_KEY && resumeGame) resumeGame();
        return;
    }
    if (World::mode != World::PLAY) return;
    if (k == PAUSE_KEY) {
        if (pauseGame) pauseGame();
        return;
    }
    if (k == MUTE_KEY && muteDown) muteDown();
    HeroBody* h = hero();
    if ((k == JUMP_KEY || k == JUMP_KEY_ALT) && h) h->jump();
    if (k == STONE_KEY || k == STONE_KEY_ALT) throwStone();
    if (k == FIREBALL_KEY || k == FIREBALL_KEY_ALT) throwFireBall();
    if (k == RIGHT_KEY) right_ = true;
    if (k == LEFT_KEY) left_ = true;
    if (k == DOWN_KEY) down_ = true;
}

// Releases are taken in every mode, even while hurting. Otherwise an arrow let go during a pause
// would still steer the hero after resuming.
void PlayerInput::keyUp(const rt::KeyboardEvent& e) {
    const int k = e.keyCode;
    if (k == RIGHT_KEY) right_ = false;
    if (k == LEFT_KEY) left_ = false;
    if (k == DOWN_KEY) down_ = false;
    // One flag serves all four attack keys, so releasing any of them allows the next throw.
    if (k == STONE_KEY || k == STONE_KEY_ALT || k == FIREBALL_KEY || k == FIREBALL_KEY_ALT) attackPressed = false;
}

void PlayerInput::onKeyDown(rt::KeyboardEvent& e) {
    // Escape is the desktop keyboard's Back key.
    if (e.keyCode != BACK_KEY && e.keyCode != rt::key::ESCAPE) return;
    // Stopped before the message test, so the key goes no further even when a message keeps it
    // from acting.
    e.stopImmediatePropagation();
    if (messageShown && messageShown()) return;
    if (backToMain) backToMain();
}

void PlayerInput::throwStone() {
    if (attackPressed) return;
    if (HeroBody* h = hero()) h->attack();
    // Set even when there is no hero. Repeated key-down events of a held key then end at the first
    // test.
    attackPressed = true;
}

void PlayerInput::throwFireBall() {
    if (attackPressed) return;
    if (HeroBody* h = hero()) h->attackFireBall();
    attackPressed = true;
}

void PlayerInput::addKeyboardListeners() {
    if (connected_) return;
    auto stage = rt::Runtime::get().stagePtr();
    // Nothing is marked as connected without a stage, so a later call can try again.
    if (!stage) return;
    // Held weakly, so removal acts on the stage that got the listeners without keeping it alive.
    stage_ = stage;
    connected_ = true;
    // The player's own keys become the ones the level's rules know; Escape is never moved. A game
    // controller keeps its own buttons whatever the keyboard's keys are.
    auto asBound = [](const rt::KeyboardEvent& k) {
        rt::KeyboardEvent bound(k.type, k.fromPad ? k.keyCode : svc::KeyBindings::current().levelKey(k.keyCode));
        return bound;
    };
    stage->on(rt::ev::KEY_DOWN, KEYS, [this, asBound](rt::Event& e) {
        if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) {
            // The message box sees the raw key code, before the player's bindings are applied.
            if (messageKey && messageKey(k->keyCode)) {
                e.stopImmediatePropagation();
                return;
            }
            keyDown(asBound(*k));
            // Needs the dispatched event, not the translated copy, because stopping propagation on
            // the copy would have no effect on the other listeners.
            onKeyDown(*k);
        }
    });
    stage->on(rt::ev::KEY_UP, KEYS, [this, asBound](rt::Event& e) {
        if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) keyUp(asBound(*k));
    });
    stage->focus = &level_;
}

void PlayerInput::removeKeyboardListeners() {
    if (!connected_) return;
    connected_ = false;
    auto stage = stage_.lock();
    if (!stage) return;
    stage->off(rt::ev::KEY_DOWN, KEYS);
    stage->off(rt::ev::KEY_UP, KEYS);
    // Focus is cleared only if it is still the level's, so a later owner keeps it.
    if (stage->focus == &level_) stage->focus = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Touch

void PlayerInput::vTouchBegin(Button b) {
    if (heroHurting() || World::mode != World::PLAY) return;
    if (b == Button::C) {
        if (HeroBody* h = hero()) h->jump();
    } else if (b == Button::B) {
        throwStone();
    } else {
        throwFireBall();
    }
}

void PlayerInput::vTouchEnd(Button b) {
    // C is left out because a jump sets no held flag.
    if (b == Button::A || b == Button::B) attackPressed = false;
}

void PlayerInput::setPad(bool left, bool right, bool down) {
    padLeft_ = left;
    padRight_ = right;
    padDown_ = down;
}

// Only changes count: stone given as false, true, true, false begins a touch on the second call
// and ends it on the fourth. The held state is stored even when vTouchBegin ignores the press, so
// a button pressed during a pause and still held afterwards does nothing until pressed again.
void PlayerInput::setVirtual(bool left, bool right, bool down, bool jump, bool stone, bool fire) {
    setPad(left, right, down);
    auto edge = [this](bool now, bool& was, Button b) {
        if (now == was) return;
        was = now;
        if (now)
            vTouchBegin(b);
        else
            vTouchEnd(b);
    };
    edge(jump, heldJump_, Button::C);
    edge(stone, heldStone_, Button::B);
    edge(fire, heldFire_, Button::A);
}

void PlayerInput::updateVirtualBtnStat() {
    if (heroHurting()) return;
    if (!touchScreen) return;
    // On a touch device the pad overwrites whatever the arrows or steer() set. While the hero is
    // hurting the last direction stays.
    left_ = padLeft_;
    right_ = padRight_;
    down_ = padDown_;
}
