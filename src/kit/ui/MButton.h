#pragma once
// A text button positioned by the centre of its text; glows while the pointer is over it. It only
// shows its look: the owning screen listens for presses and checks the target.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class MButton : public rt::Sprite {
public:
    MButton(const std::string& label, std::uint32_t color = 0x005300, double size = 20);
    static std::shared_ptr<MButton> make(const std::string& label, std::uint32_t color = 0x005300, double size = 20);
    rt::TextField& field() { return *text_; }
    const std::string& label() const { return label_; }

private:
    void init();
    std::string label_;
    std::shared_ptr<rt::TextField> text_;
};
