#pragma once
// The question whether to leave the level: "Yes" and "No" answer it through the level; a click
// anywhere else leaves the box open. The keyboard and the pad answer it too: the focus opens on
// "No" (the answer that loses nothing), Left/Right/Tab move it, Return or the pad's A presses,
// Escape or the pad's B is "No".
#include <memory>

#include "game/misc/Message.h"
#include "kit/ui/MButton.h"
#include "kit/ui/MenuFocus.h"

class World;

class MessageExit : public Message {
public:
    static constexpr const char* PICTURE = "exit_box";
    explicit MessageExit(World& level);
    void show(const std::string& picture = PICTURE) override;
    void hide() override;
    std::string boxKind() const override { return "exit"; }
    bool key(int keyCode) override;

    MButton* yesButton() const { return yes_.get(); }
    MButton* noButton() const { return no_.get(); }
    // The button the keyboard would press, or none.
    rt::DisplayObject* focused() const { return focus_ ? focus_->focused() : nullptr; }

private:
    World* level_;
    std::shared_ptr<MButton> yes_, no_;
    std::unique_ptr<MenuFocus> focus_;
};
