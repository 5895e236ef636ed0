#pragma once
// Stand-in for the game-over screen until the end screens land: its background, the total and a
// "Back to main screen" button that sends "gameOverMainMenu".
#include <memory>

#include "runtime/Sprite.h"

class TezrinGame;

class GameOver : public rt::Sprite {
public:
    static std::shared_ptr<GameOver> make(TezrinGame& game);
};
