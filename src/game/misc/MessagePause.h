#pragma once
// The pause box: "Game Paused" / "Press Space to continue", and on the desktop an "Options" button
// under it that opens the options screen over the paused level. The level opens the box on Space
// and hides it on the next Space; Return and Escape (the pad's A and B) continue too.
#include <functional>

#include "game/misc/Message.h"

class MButton;

class MessagePause : public Message {
public:
    static constexpr const char* PICTURE = "pause_box";
    MessagePause();
    void show(const std::string& picture = PICTURE) override;
    std::string boxKind() const override { return "pause"; }
    bool key(int keyCode) override;
    // What continuing does: the level's resume.
    std::function<void()> onContinue;
    MButton* optionsButton() const { return options_.get(); }

private:
    std::shared_ptr<MButton> options_;
};
