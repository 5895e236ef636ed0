#pragma once
// The level-completed screen: the world fades to black, the title rises and the score line adds
// 10 points per collected coin to the level's score ("score" in the game data, written when the
// sum shows). Then any key but Back, or a tap anywhere, continues, once.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class LevelCompleted : public rt::Sprite {
public:
    static constexpr std::uint32_t COLOR = 0xFFF3A0;
    static constexpr int POINTS_PER_COIN = 10;

    // `level` receives the dark cover (map-sized, at its origin); the screen itself is attached by
    // the level at the window's corner.
    static std::shared_ptr<LevelCompleted> make(rt::DisplayObjectContainer& level, double mapWidth, double mapHeight,
                                                std::function<void()> callBack);
    LevelCompleted(rt::DisplayObjectContainer& level, double mapWidth, double mapHeight,
                   std::function<void()> callBack);
    ~LevelCompleted() override;

    // The sum shows and the screen waits for the player.
    bool waiting() const { return waiting_; }
    // The score line as shown: score, " + ", "x" and the coins; and the total.
    std::string scoreLine() const;
    std::string totalText() const;

private:
    void start();
    void showScore();
    void listen();
    void unlisten();
    void proceed();

    std::weak_ptr<rt::DisplayObject> level_;
    std::function<void()> callBack_;
    std::shared_ptr<rt::Shape> cover_;
    std::shared_ptr<rt::TextField> title_, hint_, yourScore_, score_, coins_, total_;
    bool waiting_ = false, done_ = false;
};
