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
#include <memory>

#include "kit/game/GameSprite.h"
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

    explicit Panel(World& level);
    // Starts the exit button's delay and the listeners; call once the panel is owned.
    void start();

    void addCoin(const std::shared_ptr<GameSprite>& coin);
    void addItem(const std::shared_ptr<GameSprite>& item);
    void addFireBalls();
    void updateFireBalls();
    void muteDown();

    const rt::TextField& coinCounter() const { return *coinTxt; }
    const rt::TextField& fireCounter() const { return *fireTxt; }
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
    // A world sprite's place in the panel: its place in the level plus the level's scroll.
    void takeOver(GameSprite& s) const;

    World* main;
    std::shared_ptr<PanelItem> coinHilite, coinImg, mul, fireImgHilite, fireImg, muteImg, muteSlash;
    std::shared_ptr<rt::TextField> coinTxt, fireTxt;
    std::shared_ptr<ExitBtn> exitBtn;
    std::vector<std::weak_ptr<GameSprite>> flying_;
    double itemX = ITEM_X, itemY = ITEM_Y, itemSpace = ITEM_SPACE;
};
