#pragma once
// The level's rules for everything the hero gains: what each collectible does when he touches it,
// how coins are counted, the exit key presented once at the level's threshold, the one extra life,
// the lamp, the door brought back once both mission items are held, the door visit itself, and
// the floating texts of points and bonuses.
#include <string>

class MainGame;
class GameItem;

class LevelPickups {
public:
    static constexpr int BLUE_COIN_STEP = 200;  // ms between a blue coin's five credits
    static constexpr int CAUGHT_STEP = 500;  // ms from catching a mission item to its consequences
    static constexpr double KEY_RISE = 50;
    static constexpr double KEY_RISE_STEP = 5;
    static constexpr double KEY_HALF = 20;  // half the key's box
    static constexpr double KEY_FADE_IN = 0.5, KEY_RISE_TIME = 1, KEY_TURN_DELAY = 1, KEY_TURN_TIME = 0.6;
    static constexpr double POP_UP_RISE = 30;
    static constexpr const char* SND_COIN = "coin";
    static constexpr const char* SND_KEY = "key";

    // The touched item's rule ("itemCollected").
    static void collected(MainGame& level, GameItem& item);
    // The hero stands in the ready door.
    static void atDoor(MainGame& level);

    // One coin counted: on the hero, in the game data, towards the key and the extra life.
    static void addPanelCoin(MainGame& level, GameItem& coin, double px);
    // One of a blue coin's credits: a sparkle and a plain coin counted where it was.
    static void addMultipleCoins(MainGame& level, double px, double py);
    // The exit key shown over the hero while the game pauses, then thrown into play.
    static void showingKey(MainGame& level);
    // How far the key rises over (px, py): less under a low ceiling, so that it is never thrown
    // from inside the rock (a body stuck there is pushed along it, out of reach).
    static double keyRise(const MainGame& level, double px, double py);
    static void heroGetKey(MainGame& level);
    static void heroGetLamp(MainGame& level);
    static void returnTheDoor(MainGame& level);

    // A floating text (points, "Extra Live", fireballs) at a world point.
    static void floatText(MainGame& level, const std::string& text, double px, double py);
    // A coin sparkle at a world point, as one of the level's temporary sprites.
    static void sparkle(MainGame& level, double px, double py);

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
};
