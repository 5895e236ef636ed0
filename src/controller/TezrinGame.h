#pragma once
// The root object of the running game: owns the ordered list of levels and the current index, the
// main menu (which holds the level map), the running level and the menu music. Screens never switch
// to one another: they send the screen-flow events below, which bubble up to here.
#include <memory>
#include <string>
#include <vector>

#include "level/LevelClass.h"
#include "data/GameValues.h"
#include "data/GameFlags.h"
#include "platform/services/GuardedNumber.h"
#include "runtime/Shape.h"
#include "runtime/Sound.h"
#include "runtime/Sprite.h"
#include "screen/ScreenFlow.h"

class Intro;
class GameOver;

// The screen-flow events, gameWidth, gameHeight, mute, touchInput and totalScore come with
// ScreenFlow, the part of the controller that the screens see; LevelHost is the part a level sees.
class TezrinGame : public rt::Sprite, public ScreenFlow, public LevelHost {
public:
    // Program-wide values.
    // Build switches; the bodies read the same flags through GameFlags.
    static inline bool& debug = GameFlags::debug;
    static inline bool& quickPlay = GameFlags::quickPlay;
    static inline bool& allowCheat = GameFlags::allowCheat;
    static inline bool& followMouse = GameFlags::followMouse;
    static inline bool scoreServiceFailed = false;
    static constexpr double COIN_TO_HEALTH = GameValues::COIN_TO_HEALTH;
    // A failure that leaves no life ends the game: the game-over screen instead of the map.
    static constexpr int LAST_LIFE_LOST = 0;
    // The menu music's asset name.
    static inline const std::string MENU_MUSIC = "music_menu";

    TezrinGame();
    ~TezrinGame() override;
    // Makes the controller (construction steps need the object to exist as a shared_ptr).
    static std::shared_ptr<TezrinGame> create();

    void setCurLevel(int index) override { curLevel_ = index; }
    int curLevel() const override { return curLevel_; }
    const std::vector<LevelClass>& levels() const { return levels_; }
    std::vector<std::string> levelNames() const override;
    void playBgSound() override;
    void stopBgSound() override;
    void connectToScoreService() override;
    rt::EventDispatcher& flowEvents() override { return *this; }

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
