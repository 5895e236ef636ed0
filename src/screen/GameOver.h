#pragma once
// The game-over screen: its music fading in, "Game Over" after 1 s, the total after 2 s and the
// "Back to main screen" button after 2.5 s. The button answers a press on its place even before it
// shows, and sends "gameOverMainMenu".
#include <memory>

#include "runtime/Sound.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"
#include "kit/ui/MenuFocus.h"

class MButton;

class GameOver : public rt::Sprite {
public:
    static inline const char* MUSIC = "music_gameover";
    GameOver();
    ~GameOver() override;
    static std::shared_ptr<GameOver> make();

    rt::TextField& title() { return *title_; }
    rt::TextField& score() { return *score_; }
    MButton& button() { return *button_; }
    const rt::SoundChannelPtr& musicChannel() const { return music_; }

private:
    void build();
    void pressed(rt::Event& e);
    std::shared_ptr<rt::TextField> label(const std::string& text, double size);

    std::shared_ptr<rt::TextField> title_, score_;
    std::shared_ptr<MButton> button_;
    rt::SoundChannelPtr music_;
    MenuFocus focus_;
    bool done_ = false;
};
