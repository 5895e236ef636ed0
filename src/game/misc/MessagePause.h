#pragma once
// The pause box: "Game Paused" / "Press Space to continue", and on the desktop an "Options" button
// under it that opens the options screen over the paused level. The level opens the box on Space
// and hides it on the next Space; Return and Escape (the pad's A and B) continue too. An arrow or
// Tab puts the focus on "Options", and Return (A) then opens it.
#include <functional>
#include <memory>

#include "game/misc/Message.h"

class MButton;
class MenuFocus;

class MessagePause : public Message {
public:
    static constexpr const char* PICTURE = "pause_box";
    MessagePause();
    ~MessagePause() override;
    void show(const std::string& picture = PICTURE) override;
    void hide() override;
    std::string boxKind() const override { return "pause"; }
    bool key(int keyCode) override;
    // What continuing does: the level's resume.
    std::function<void()> onContinue;
    MButton* optionsButton() const { return options_.get(); }

private:
    std::shared_ptr<MButton> options_;
    std::unique_ptr<MenuFocus> focus_;
};
