#pragma once
// The life of one level object, from the start screen to the report of how the attempt ended:
//
//   starting  -> entering   the start screen has finished: world built, cover lifts, music, seconds
//   entering  -> playing    "doorReady": the hero walks out; the keyboard joins 1 s later
//   playing   -> paused     Space (or the desktop window losing focus): pause box, menu music
//   paused, asking, presenting the key -> playing   Space (any message box closes); in the pause
//                           box also Return or Escape
//   playing   -> reading    a help note (dark cover); Space or a tap on the note -> playing
//   playing, reading, presenting the key -> asking   Back (no message box shown), the exit button
//   asking    -> playing    "No" (touch controls back);  "Yes" -> ended, "gameExit"; the keyboard's
//                           focus opens on "No", Escape is "No"
//   playing   -> presenting the key -> playing           presentKey() / keyPresented()
//   playing   -> dying      the hero's death: 6 s fade to black, lives - 1, then ended, "gameFailed";
//                           nothing the player does shortens, skips or undoes the fade
//   playing   -> completed  the hero entered the door with key and lamp; any key -> ended, "gameCompleted"
//
// `gameSec` counts whole seconds of the attempt, pauses included, and is stored as <level>Time at
// every end. The level owns one and forwards its public steps here.
#include <memory>
#include <string>

#include "level/LevelMusic.h"
#include "runtime/Shape.h"
#include "runtime/Timer.h"

class MainGame;
class Message;
class Note;
class StartGame;
class LevelCompleted;
class Panel;
class PlayerInput;

class LevelLifecycle {
public:
    static constexpr const char* STARTING = "starting";
    static constexpr const char* ENTERING = "entering";
    static constexpr const char* PLAYING = "playing";
    static constexpr const char* PAUSED = "paused";
    static constexpr const char* READING = "reading";
    static constexpr const char* ASKING = "asking";
    static constexpr const char* PRESENTING = "presenting the key";
    static constexpr const char* DYING = "dying";
    static constexpr const char* COMPLETED = "completed";
    static constexpr const char* ENDED = "ended";

    static constexpr int DEATH_DELAY_MS = 2000, DEATH_FADE_MS = 4000;
    static constexpr int CONTROLS_AFTER_MS = 2000, KEYBOARD_AFTER_MS = 1000;
    static constexpr double NOTE_TOP = 30, NOTE_COVER = 0.8;
    static constexpr const char* KEY_LINE = "The exit key!";

    explicit LevelLifecycle(MainGame& level);
    ~LevelLifecycle();
    LevelLifecycle(const LevelLifecycle&) = delete;
    LevelLifecycle& operator=(const LevelLifecycle&) = delete;

    void startGameScreen();
    void gameRun();
    void doorReady();
    void pauseGame();
    void resumeGame();
    void showHelp(const std::string& title, const std::string& content);
    void removeHelp();
    void presentKey();
    void keyPresented();
    void backToMain();
    void backToMainConfirm(bool yes);
    void heroDie();
    void gameOver(bool completed, bool silent);
    // A fireball left the hero's hand: the counter, and the button when none is left.
    void fireBallThrown();
    // The keys' level steps: pause, resume, close the note, the exit question, sound.
    void wireInput(PlayerInput& input);
    // The level is leaving the display tree: nothing of it may run afterwards.
    void detached();

    void playBgSound();
    void stopBgSound();

    const std::string& state() const { return state_; }
    int gameSec() const { return gameSec_; }
    bool messageShown() const;
    Message* message() const { return message_.get(); }
    Note* note() const { return note_.get(); }
    StartGame* startScreen() const { return startGame_.get(); }
    LevelCompleted* completedScreen() const { return levelCompleted_.get(); }
    const LevelMusic& music() const { return music_; }
    // What the player sees on top of the level, for the state dump: "start", "pause", "exit",
    // "note", "levelCompleted" or "".
    std::string onScreen() const;

    Panel* panel() const;

private:
    std::shared_ptr<rt::Shape> blackCover() const;
    void closeMessage();
    void gameCompleted();
    void gameFailed();
    void clearTimer();
    // Every change of state goes through here, so that a move the rules do not allow is caught.
    void enter(const char* next);
    static bool legalMove(const std::string& from, const char* to);
    void report(const char* event);
    void showControls(bool shown);
    void menuMusic(bool on);
    void listenFocus(bool on);

    MainGame& level_;
    std::string state_ = STARTING;
    std::string askedFrom_;
    int gameSec_ = 0;
    std::unique_ptr<rt::Timer> gameTimer_;
    std::shared_ptr<Message> message_;
    std::shared_ptr<Note> note_;
    std::shared_ptr<rt::Shape> wall_, entryCover_, deathCover_;
    std::shared_ptr<StartGame> startGame_;
    std::shared_ptr<LevelCompleted> levelCompleted_;
    LevelMusic music_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool focusListened_ = false;
    bool reported_ = false;
};
