#pragma once
// The pause box: "Game Paused" / "Press Space to continue". The level opens it on Space and hides it
// on the next Space; Return and Escape (the pad's A and B) continue too.
#include <functional>

#include "game/misc/Message.h"

class MessagePause : public Message {
public:
    static constexpr const char* PICTURE = "pause_box";
    MessagePause();
    void show(const std::string& picture = PICTURE) override;
    std::string boxKind() const override { return "pause"; }
    bool key(int keyCode) override;
    // What continuing does: the level's resume.
    std::function<void()> onContinue;
};
