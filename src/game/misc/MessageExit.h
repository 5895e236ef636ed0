#pragma once
// The question whether to leave the level: "Yes" and "No" answer it through the level; a click
// anywhere else leaves the box open.
#include "game/misc/Message.h"
#include "screen/MButton.h"

class World;

class MessageExit : public Message {
public:
    static constexpr const char* PICTURE = "exit_box";
    explicit MessageExit(World& level);
    void show(const std::string& picture = PICTURE) override;
    void hide() override;
    std::string boxKind() const override { return "exit"; }

    MButton* yesButton() const { return yes_.get(); }
    MButton* noButton() const { return no_.get(); }

private:
    World* level_;
    std::shared_ptr<MButton> yes_, no_;
};
