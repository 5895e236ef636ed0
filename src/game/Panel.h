#pragma once
// The bar across the top of the window during a level: the coin and fireball counters, the row of
// collected mission items (exit key, lamp), the sound button and, from 7 s into the level, the exit
// button. The level's camera keeps it at the window's corner; it reads the counts from the hero.
//
//   addCoin(coin)      a collected coin flies from its place into the counter (count after 0.5 s)
//   addItem(item)      the key or the lamp flies into the row at x 250, 300, ... in that order
//   addFireBalls()     fireballs gained: the counter refreshes and blinks after 0.5 s
//   updateFireBalls()  a fireball thrown: the counter refreshes at once
//   muteDown()         sound off / on (the sound button and the M key)
//   announce(text)     a short line under the bar ("The exit key!"), gone after a few seconds
//
// Beside the counts the bar shows the lives left and the level's score on a plate of its own, both
// read every frame; the coin counter never stays behind the hero's count for more than COUNT_DELAY.
#include <memory>
#include <string>

#include "kit/game/GameSprite.h"
#include "runtime/Shape.h"
#include "runtime/TextField.h"

class World;
class PanelItem;
class ExitBtn;

class Panel : public GameSprite {
public:
    static constexpr const char* SHEET = "hud_background";
    static constexpr std::uint32_t COUNTER_COLOR = 0xFFB020;
    static constexpr double EXIT_DELAY = 7;  // s before the exit button shows
    static constexpr int COUNT_DELAY = 500;  // ms from a pickup to its count
    static constexpr double ITEM_X = 250, ITEM_Y = 20, ITEM_SPACE = 50;
    // The plate for lives and score, between the item row and the buttons.
    static constexpr double PLATE_X = 338, PLATE_Y = 5, PLATE_W = 160, PLATE_H = 30;
    static constexpr double LINE_Y = 56, LINE_SHOWN = 2.5;  // s the line stays before fading

    explicit Panel(World& level);
    // Starts the exit button's delay and the listeners; call once the panel is owned.
    void start();

    void addCoin(const std::shared_ptr<GameSprite>& coin);
    void addItem(const std::shared_ptr<GameSprite>& item);
    void addFireBalls();
    void updateFireBalls();
    void muteDown();
    void announce(const std::string& text);

    const rt::TextField& coinCounter() const { return *coinTxt; }
    const rt::TextField& fireCounter() const { return *fireTxt; }
    const rt::TextField& livesCounter() const { return *livesTxt; }
    const rt::TextField& scoreCounter() const { return *scoreTxt; }
    // The line under the bar while it shows, or none.
    const rt::TextField* announcement() const { return line_ && line_->parent() ? line_.get() : nullptr; }
    ExitBtn& exitButton() const { return *exitBtn; }
    GameSprite& soundButton() const;
    bool slashShown() const;
    double nextItemX() const { return itemX; }

protected:
    void eFrame(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    void applySound();
    void setCoins();
    void setFireBalls();
    void setLivesAndScore();
    // A world sprite's place in the panel: its place in the level plus the level's scroll.
    void takeOver(GameSprite& s) const;

    World* main;
    std::shared_ptr<PanelItem> coinHilite, coinImg, mul, fireImgHilite, fireImg, muteImg, muteSlash;
    std::shared_ptr<rt::TextField> coinTxt, fireTxt, livesTxt, scoreTxt, line_;
    std::shared_ptr<rt::Shape> plate_;
    std::shared_ptr<PanelItem> lifeImg;
    double lastCoinAt_ = -1e18;  // clock time of the last coin taken into the counter
    std::shared_ptr<ExitBtn> exitBtn;
    std::vector<std::weak_ptr<GameSprite>> flying_;
    double itemX = ITEM_X, itemY = ITEM_Y, itemSpace = ITEM_SPACE;
};
