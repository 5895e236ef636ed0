#pragma once
// The start screen: over a black cover of the whole map, the level's name, its picture and how
// many coins bring the exit key; it fades away by itself and then hands over to the level
// (about 3.2 s from run() to the callback).
#include <functional>
#include <memory>
#include <string>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class StartGame : public rt::Sprite {
public:
    static constexpr const char* PICTURES = "level_pictures";
    // The picture's top edge; the name sits above it and the label under it, GAP apart.
    static constexpr double PICTURE_TOP = 130, GAP = 6, TITLE_SIZE = 18;

    // `levelName` is one of LEVEL_NAMES (its place there is its picture's row in the sheet).
    StartGame(std::string levelName, double mapWidth, double mapHeight, std::function<void()> onComplete, int numCoins);
    void run();

    const std::string& label() const { return label_; }
    bool finished() const { return done_; }

private:
    void showContent();
    void finish();

    std::string levelName_;
    std::function<void()> onComplete_;
    int numCoins_;
    std::string label_;
    std::shared_ptr<rt::Shape> cover_;
    std::shared_ptr<rt::Sprite> holder_;
    bool done_ = false;
};
