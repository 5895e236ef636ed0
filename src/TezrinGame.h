#pragma once
// The root object of the running game: owns the ordered list of levels and the current index, the
// main menu (which holds the level map), the running level and the menu music. Screens never switch
// to one another: they send the screen-flow events below, which bubble up to here.
#include <memory>
#include <string>
#include <vector>

#include "level/LevelClass.h"
#include "data/GameValues.h"
#include "game/GameFlags.h"
#include "platform/services/GuardedNumber.h"
#include "runtime/Shape.h"
#include "runtime/Sound.h"
#include "runtime/Sprite.h"

class Intro;
class GameOver;

class TezrinGame : public rt::Sprite, public LevelHost {
public:
    // Screen-flow events.
    static inline const std::string START_LEVEL = FlowEvents::START_LEVEL;
    static inline const std::string BACK_To_MENU = FlowEvents::BACK_To_MENU;
    static inline const std::string GAME_COMPLETED = FlowEvents::GAME_COMPLETED;
    static inline const std::string GAME_FAILED = FlowEvents::GAME_FAILED;
    static inline const std::string GAME_EXIT = FlowEvents::GAME_EXIT;
    static inline const std::string GAME_OVER_MAIN_MENU = FlowEvents::GAME_OVER_MAIN_MENU;
    static inline const std::string SCORE_SERVICE_FAILED = "scoreServiceFailed";

    // Program-wide values.
    static constexpr int gameWidth = GameValues::gameWidth;
    static constexpr int gameHeight = GameValues::gameHeight;
    static inline bool& mute = GameValues::mute;
    // Build switches; the bodies read the same flags through GameFlags.
    static inline bool& debug = GameFlags::debug;
    static inline bool& quickPlay = GameFlags::quickPlay;
    static inline bool& allowCheat = GameFlags::allowCheat;
    static inline bool& followMouse = GameFlags::followMouse;
    static inline bool scoreServiceFailed = false;
    static constexpr double COIN_TO_HEALTH = GameValues::COIN_TO_HEALTH;
    static svc::GuardedNumber& totalScore();
    // The menu music's asset name.
    static inline const std::string MENU_MUSIC = "music_menu";

    TezrinGame();
    ~TezrinGame() override;
    // Makes the controller (construction steps need the object to exist as a shared_ptr).
    static std::shared_ptr<TezrinGame> create();

    void setCurLevel(int index) { curLevel_ = index; }
    int curLevel() const { return curLevel_; }
    const std::vector<LevelClass>& levels() const { return levels_; }
    void playBgSound() override;
    void stopBgSound() override;
    virtual void connectToScoreService();

    void levelExited(rt::Event* e = nullptr);
    void levelFailed(rt::Event& e);
    void levelCompleted(rt::Event& e);
    void gameOver();

    // What is shown, for tests and the state dump.
    Intro* intro() const { return intro_.get(); }
    LevelBase* level() const { return level_.get(); }
    GameOver* gameOverScreen() const { return gameOver_.get(); }
    bool levelStarting() const { return cover_ != nullptr; }
    const rt::SoundChannelPtr& musicChannel() const { return channel_; }
    // Replaces the level list (tests use small stand-ins).
    void setLevels(std::vector<LevelClass> l) { levels_ = std::move(l); }

protected:
    virtual void construct();
    virtual void added();
    virtual void showIntro();
    virtual std::shared_ptr<Intro> makeIntro();
    void startGame(bool replay = false);
    void portalSplash();
    void resetData();

private:
    void startLevel(rt::Event& e);
    void startLevel2();
    void mainMenu(rt::Event& e);
    void backToMenu(rt::Event& e);

    std::vector<LevelClass> levels_;
    int curLevel_ = 0;
    std::shared_ptr<Intro> intro_;
    std::shared_ptr<LevelBase> level_;
    std::string levelName_;
    std::shared_ptr<GameOver> gameOver_;
    rt::SoundChannelPtr channel_;
    std::shared_ptr<rt::Shape> cover_;
    std::shared_ptr<rt::DisplayObject> splash_;
};
