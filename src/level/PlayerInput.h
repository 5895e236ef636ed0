#pragma once
// Turns the keyboard and the touch controls into the direction the hero is steered in and the
// hero's actions, and owns the pause, sound and Back keys. The level owns one from its start; the
// player's controls join once the hero is out of the door (join()), and the frame loop reads the
// direction from here (left(), right(), down()).
//
//   keyboard:  addKeyboardListeners() once the hero is out of the door; removeKeyboardListeners()
//   touch:     vTouchBegin / vTouchEnd from the buttons, setPad() with the pad's state, and
//              updateVirtualBtnStat() every frame in every mode
#include <functional>
#include <memory>

#include "runtime/Event.h"
#include "runtime/Stage.h"

class MainGame;
class HeroBody;

class PlayerInput {
public:
    static constexpr int JUMP_KEY = 90;  // Z
    static constexpr int JUMP_KEY_ALT = 65;  // A
    static constexpr int STONE_KEY = 88;  // X
    static constexpr int STONE_KEY_ALT = 83;  // S
    static constexpr int FIREBALL_KEY = 67;  // C
    static constexpr int FIREBALL_KEY_ALT = 68;  // D
    static constexpr int PAUSE_KEY = 32;  // Space
    static constexpr int MUTE_KEY = 77;  // M
    static constexpr int LEFT_KEY = 37, RIGHT_KEY = 39, DOWN_KEY = 40;
    static constexpr int BACK_KEY = rt::key::BACK;

    // The touch buttons: A throws a fireball, B a stone, C jumps.
    enum class Button { A, B, C };

    explicit PlayerInput(MainGame& level);
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    // The direction held, as the frame loop steers the hero.
    bool left() const { return left_; }
    bool right() const { return right_; }
    bool down() const { return down_; }
    // Holds a direction as the arrows would (scripted players and tests).
    void steer(bool left, bool right, bool down) {
        left_ = left;
        right_ = right;
        down_ = down;
    }
    // An attack key or button is held: no new throw until it is released.
    bool attackPressed = false;
    // Touch devices take the directions from the pad every frame.
    bool touchScreen = false;

    void keyDown(const rt::KeyboardEvent& e);
    void keyUp(const rt::KeyboardEvent& e);
    // The Back key: goes no further, and asks whether to leave unless a message is up.
    void onKeyDown(rt::KeyboardEvent& e);

    void vTouchBegin(Button b);
    void vTouchEnd(Button b);
    // The pad's state as the touch controls read it; applied by updateVirtualBtnStat.
    void setPad(bool left, bool right, bool down);
    // The whole touch state at once: the pad, and the buttons as held or not (a change of a
    // button counts as its touch beginning or ending).
    void setVirtual(bool left, bool right, bool down, bool jump, bool stone, bool fire);
    void updateVirtualBtnStat();

    void addKeyboardListeners();
    void removeKeyboardListeners();
    bool keyboardConnected() const { return connected_; }
    // The player takes over: from now on the touch buttons and the pad reach the hero. Before it
    // (the start screen, the hero walking out of the door) they do nothing.
    void join() { joined_ = true; }
    bool joined() const { return joined_; }

    // What the keys do to the level. Each starts with the level's plainest form and is replaced
    // by the level's full step (message boxes, music, analytics) where it has one.
    std::function<void()> pauseGame, resumeGame, closeHelp, backToMain, muteDown;
    std::function<bool()> messageShown;
    // A key offered first to the message box on screen (the exit question's focus, the pause
    // box's continue); true when it was taken, and the level's own keys then skip it.
    std::function<bool(int)> messageKey;

    // Sound off or on for the whole program.
    static void toggleMute();

private:
    HeroBody* hero() const;
    bool heroHurting() const;
    void throwStone();
    void throwFireBall();

    MainGame& level_;
    std::weak_ptr<rt::Stage> stage_;
    bool connected_ = false;
    bool joined_ = false;
    bool left_ = false, right_ = false, down_ = false;
    bool padLeft_ = false, padRight_ = false, padDown_ = false;
    bool heldJump_ = false, heldStone_ = false, heldFire_ = false;
};
