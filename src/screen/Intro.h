#pragma once
// Stand-in for the main menu and its level map until the menu screens land: a title with a "Play"
// button, and a map that lists the four levels with their best scores, where any key starts the
// level under the arrow. It speaks the controller's protocol (setStage, showGameMap, reset,
// destroy, "startLevel", "backToMenu").
#include <memory>

#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class TezrinGame;
class MButton;

class Intro : public rt::Sprite {
public:
    Intro(TezrinGame& game, bool phone);
    static std::shared_ptr<Intro> make(TezrinGame& game, bool phone = false);
    ~Intro() override;

    void setStage(int index);
    void showGameMap();
    void reset();
    void destroy();
    bool mapShown() const { return map_ && map_->parent(); }
    int stageIndex() const { return index_; }

private:
    void build();
    void refreshMap();
    void closeMap();
    void keyDown(int code);

    TezrinGame& game_;
    bool phone_;
    int index_ = 0;
    bool listening_ = false;
    std::shared_ptr<rt::Sprite> menu_, map_;
    std::shared_ptr<MButton> play_, back_;
    std::shared_ptr<rt::TextField> mapText_;
};
