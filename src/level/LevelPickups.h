#pragma once
// The level's rules for everything the hero gains, all of a collectible's consequences in one
// place: what each kind does when he touches it, how coins are counted (the hero's count, the
// saved count, the panel's counter, then the key and the extra life they earn), the exit key
// presented once at the level's threshold, the one extra life, the lamp, the door brought back
// once both mission items are held, the door visit itself, and the floating texts of points and
// bonuses. The level owns one; the exit key and the extra life are its state.
#include <memory>
#include <string>

#include "kit/game/WorldList.h"

class MainGame;
class GameItem;

class LevelPickups {
public:
    static constexpr int BLUE_COIN_STEP = 200;  // ms between a blue coin's five credits
    static constexpr int BLUE_COIN_CREDITS = 5;
    static constexpr int CAUGHT_STEP = 500;  // ms from catching a mission item to its consequences
    static constexpr double KEY_RISE = 50;
    static constexpr double KEY_RISE_STEP = 5;
    static constexpr double KEY_HALF = 20;  // half the key's box
    static constexpr double KEY_FADE_IN = 0.5, KEY_RISE_TIME = 1, KEY_TURN_DELAY = 1, KEY_TURN_TIME = 0.6;
    static constexpr double POP_UP_RISE = 30;
    static constexpr const char* SND_COIN = "coin";
    static constexpr const char* SND_KEY = "key";

    // The pickups take collected items out of play and throw the exit key in: the level hands
    // them its list of items for that, and nothing else of its own to write (as a friend they
    // could change every list and flag of it).
    LevelPickups(MainGame& level, WorldList<GameItem>& items);
    LevelPickups(const LevelPickups&) = delete;
    LevelPickups& operator=(const LevelPickups&) = delete;

    // The touched item's consequences ("itemCollected"); an item the level no longer holds has none.
    void collected(GameItem& item);
    // The hero stands in the ready door.
    void atDoor();
    // One coin counted where it was taken: on the hero, in the saved count, towards the key and
    // the extra life (the panel's counter follows in collected()).
    void countCoin(GameItem& coin, double px);
    // The exit key shown over the hero while the world holds still, then thrown into play; once
    // per attempt.
    void presentKey();
    // How far the key rises over (px, py): less under a low ceiling, so that it is never thrown
    // from inside the rock (a body stuck there is pushed along it, out of reach).
    double keyRise(double px, double py) const;
    // A floating text (points, "Extra Live", fireballs) at a world point.
    void floatText(const std::string& text, double px, double py);

    // The attempt's exit key, none before the threshold.
    const std::shared_ptr<GameItem>& exitKey() const { return exitKey_; }
    bool extraLiveFound() const { return extraLiveFound_; }

    // The first level's notes.
    static constexpr const char* GOT_KEY = "You've got the key";
    static constexpr const char* GOT_LAMP = "You've got the lamp";
    static constexpr const char* EXIT_DOOR = "The Exit Door";
    static constexpr const char* MISSION_DONE =
        "Good Job !!! Your mission has completed, go to the magic door to go home";
    static constexpr const char* NOW_LAMP = "Good, now get the Lamp";
    static constexpr const char* NOW_KEY = "Good, now get the exit key";
    static constexpr const char* NO_LAMP = "You do not bring the Magic Lamp yet<br/>Find it !!";
    static std::string noKeyText(int coinsToGetKey);

private:
    // One of a blue coin's credits: a sparkle and a plain coin counted where it was.
    void blueCoinCredit(double px, double py);
    // A coin sparkle at a world point, as one of the level's temporary sprites.
    void sparkle(double px, double py);
    // The caught key or lamp, half a second on: the first level's note, and with both held the
    // enemies come back and so does the door.
    void missionItemCaught(bool key);
    void keyThrown(const std::shared_ptr<GameItem>& key);
    void note(const std::string& title, const std::string& content);
    // Runs a step later on the game's clock, unless the level or its hero is gone by then.
    template <class F>
    void later(int ms, F step);

    MainGame& level_;
    WorldList<GameItem>& items_;
    std::shared_ptr<GameItem> exitKey_;
    bool extraLiveFound_ = false;
};
