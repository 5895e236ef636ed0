#pragma once
// The main menu: the title over the landscape with drifting birds, "Play", "Instructions",
// "Play more games", "Credit", "Options" and "Quit" (desktop), the mute and like buttons. Escape asks whether to
// quit. It holds the level map for its whole life and shows
// it over itself; the instruction and credit screens open over it too. While attached it takes the
// window's keys: the focus of the top-most screen first, then the map's key handler while the map
// listens for keys.
#include <memory>
#include <vector>

#include "kit/game/GameSprite.h"
#include "runtime/Sprite.h"
#include "kit/ui/MenuFocus.h"
#include "screen/ScreenFlow.h"

class GameMap;
class ImageButton;
class MButton;
class QuitQuestion;

class Intro : public rt::Sprite {
public:
    static inline const char* HOVER_SOUND = "hover";
    static constexpr int BIRDS = 6;
    // Between the items' tops: six items fit above the like button.
    static constexpr double BUTTON_STEP = 27;

    Intro(ScreenFlow& flow);
    ~Intro() override;
    static std::shared_ptr<Intro> make(ScreenFlow& flow);

    ScreenFlow& tezrinGame;
    std::shared_ptr<GameMap> gameMap;
    std::shared_ptr<MButton> playBtn, helpBtn, creditBtn, moreBtn, optionsBtn, quitBtn;
    std::vector<std::shared_ptr<MButton>> buttons;

    void showGameMap();
    void hideGameMap();
    void setStage(int index);
    void reset();
    void removeKeyListener() { mapKeys_ = false; }
    void destroy();
    virtual void arrangeButtons();

    // What is shown, for tests and the state dump.
    bool mapShown() const { return gameMap && parentOfMap(); }
    bool listensForMapKeys() const { return mapKeys_; }
    int stageIndex() const;
    rt::DisplayObject* screenOver() const { return over_.get(); }
    GameSprite& muteButton() { return *mute_; }
    ImageButton& likeButton() { return *like_; }
    const std::vector<std::shared_ptr<GameSprite>>& birds() const { return birds_; }
    MenuFocus& focus() { return focus_; }
    // "Quit the game?" while it is open, else nullptr.
    QuitQuestion* quitQuestion() const;
    void askToQuit();

protected:
    virtual void build();
    virtual std::shared_ptr<GameMap> makeMap();
    void entranceAnimation();
    void showScreen(const std::shared_ptr<rt::DisplayObject>& s);
    void closeScreen();
    void refreshFocus();

    std::vector<std::pair<double, double>> homes_;  // where each of `buttons` rests

private:
    bool parentOfMap() const;
    void attached();
    void detached();
    void pressed(rt::Event& e);
    void hovered(rt::Event& e);
    void frame();
    void keyDown(int code);
    void toggleMute();
    void makeBirds();

    std::shared_ptr<rt::Sprite> birdLayer_;
    std::vector<std::shared_ptr<GameSprite>> birds_;
    std::shared_ptr<GameSprite> mute_;
    std::shared_ptr<ImageButton> like_;
    std::shared_ptr<rt::DisplayObject> over_;
    std::shared_ptr<QuitQuestion> question_;
    double lastTime_ = 0;
    bool mapKeys_ = false;
    bool interstitialsSetUp_ = false;
    MenuFocus focus_;
};
