#pragma once
// What an enemy leaves when it dies and what a broken container releases.
#include <string>

class MainGame;
class Enemy;
class SpecialItem;

class LevelDrops {
public:
    static constexpr double LAUNCH_SPEED = 250;
    static constexpr double GOBLIN_JUMP = 300;
    // Coins fly out at LAUNCH_SPEED at an angle drawn from [minDeg, maxDeg) (90 is straight up),
    // loose, and join the level's items.
    static void releaseCoin(MainGame& level, const std::string& cls, double px, double py, double minDeg,
                            double maxDeg);
    static void enemyDied(MainGame& level, Enemy& enemy);
    static void containerBroke(MainGame& level, SpecialItem& container);
};
