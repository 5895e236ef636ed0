#pragma once
// The level map: an island with a spot for each level, ticks and best scores over the completed
// ones, the total with the leaderboard buttons, and the arrow over the level that comes next.
// Left, Right and Tab move the arrow over the open spots (Up and Down reach the buttons); any other
// key starts the level under it, and a click on an open spot starts that one, so a returning player
// need not replay the levels before it. "main menu" goes back to the menu. When all four levels hold
// a best score the map shows its finished state and, once, the game-completed screen; keys then
// start nothing, clicks on the spots still do.
//
// Saved values that are not whole numbers of zero or more (a negative best score, say) count as
// absent here; the saved file keeps them as they are.
#include <array>
#include <memory>
#include <string>

#include "data/LevelNames.h"
#include "kit/game/GameSprite.h"
#include "runtime/Bitmap.h"
#include "runtime/Sound.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"
#include "kit/ui/MenuFocus.h"

class Intro;
class MButton;
class ImageButton;
class IconLink;
class GameCompleted;
class ScoreBoard;

class GameMap : public rt::Sprite {
public:
    static inline const char* MUSIC = "music_map";
    static constexpr int LEVELS = LEVEL_COUNT;
    struct Spot {
        const char* name;
        double x, y;
        int openFrame, lockedFrame;
        double textX, textY;
    };
    static const std::array<Spot, LEVELS>& spots();
    // A best score or progress number as the map counts it: absent (0) unless a whole number >= 0.
    static std::int64_t counted(std::int32_t saved) { return saved > 0 ? saved : 0; }

    explicit GameMap(Intro& intro);
    ~GameMap() override;
    static std::shared_ptr<GameMap> make(Intro& intro);

    Intro& intro;
    int currentLevel = 1;
    bool isFinished = false;
    bool useCheat = false;

    void reset();
    void setStage(int index);
    virtual void kDown(int keyCode);
    // Whether spot i is open for play.
    bool openForPlay(int i) const { return i >= 0 && i < LEVELS && currentLevel >= i + 1; }
    void backToMainMenu();
    void destroy();
    // The arrow rests (a level runs); setStage starts it again.
    void restArrow();
    bool arrowBobbing() const;

    // What is shown, for tests.
    int stageIndex() const { return stage_; }
    GameSprite& spot(int i) { return *spot_[i]; }
    rt::TextField& spotText(int i) { return *text_[i]; }
    bool ticked(int i) const { return tick_[i]->parent() != nullptr; }
    rt::TextField& prompt() { return *tf_; }
    rt::Bitmap& arrow() { return *arrow_; }
    rt::TextField* totalLabel() { return total_.get(); }
    MButton& mainMenuButton() { return *mainMenu_; }
    MButton& highscoresButton() { return *highscores_; }
    MButton& submitButton() { return *submit_; }
    MButton& playAgainButton() { return *playAgain_; }
    MButton* cheatButton() { return cheat_.get(); }
    rt::Bitmap& separator(int i) { return *sep_[i]; }
    IconLink& iconLink() { return *icon_; }
    ImageButton& likeButton() { return *like_; }
    ImageButton& shareButton() { return *share_; }
    GameCompleted* gameCompleted() { return completed_.get(); }
    ScoreBoard* scoreBoard();
    const rt::SoundChannelPtr& musicChannel() const { return music_; }
    MenuFocus& focus() { return focus_; }

protected:
    virtual void build();
    // The desktop map starts levels from its own clicks and arrow keys; the phone's taps its spots.
    virtual bool desktopSpots() const { return true; }
    void stopMusic();
    void startLevel();
    void update();
    void openLevel();
    void cheat();
    void placeArrow(int i);
    void refreshFocus();
    void centrePrompt();
    void keep(const rt::DisplayObjectPtr& o);
    std::array<std::shared_ptr<GameSprite>, LEVELS> spot_;
    std::array<std::shared_ptr<rt::TextField>, LEVELS> text_;
    std::array<std::shared_ptr<rt::Bitmap>, LEVELS> tick_;
    std::array<std::shared_ptr<rt::Bitmap>, 2> sep_;
    std::shared_ptr<rt::TextField> tf_, total_;
    std::shared_ptr<rt::Bitmap> arrow_;
    std::shared_ptr<MButton> mainMenu_, highscores_, submit_, playAgain_, cheat_;
    std::shared_ptr<IconLink> icon_;
    std::shared_ptr<ImageButton> like_, share_;
    std::shared_ptr<GameCompleted> completed_;
    std::weak_ptr<ScoreBoard> board_;
    rt::SoundChannelPtr music_;
    int stage_ = 0;
    MenuFocus focus_;

private:
    void clicked(rt::Event& e);
    void openBoard(bool submit);
    void playAgain();
    void bob(int generation);
    void cheatOver(rt::Event& e);
    void cheatPressed(rt::Event& e);
    bool arrowKey(int keyCode);
    void startAt(int i);
    int spotOf(const rt::EventDispatcher* target) const;
    bool cheatStarted_ = false;
    int bobGeneration_ = 0;
};
