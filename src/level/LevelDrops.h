#pragma once
// What an enemy leaves when it dies and what a broken container releases. The level owns one.
#include <memory>
#include <string>

class MainGame;
class Enemy;
class GameItem;
class SpecialItem;

class LevelDrops {
public:
    static constexpr double LAUNCH_SPEED = 250;
    static constexpr double GOBLIN_JUMP = 300;
    static constexpr double GOBLIN_SPREAD = 200;  // speed of the outermost of several goblins

    explicit LevelDrops(MainGame& level) : level_(level) {}
    LevelDrops(const LevelDrops&) = delete;
    LevelDrops& operator=(const LevelDrops&) = delete;

    // Coins fly out at LAUNCH_SPEED at an angle drawn from [minDeg, maxDeg) (90 is straight up),
    // loose, and join the level's items.
    void releaseCoin(const std::string& cls, double px, double py, double minDeg, double maxDeg);
    void enemyDied(Enemy& enemy);
    void containerBroke(SpecialItem& container);

private:
    void launch(const std::shared_ptr<GameItem>& coin, double px, double py, double minDeg, double maxDeg);

    MainGame& level_;
};
