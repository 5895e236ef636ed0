#pragma once
// The panel's exit button: its picture, clickable with a button cursor; the panel decides what a
// click does.
#include "runtime/Sprite.h"

class ExitBtn : public rt::Sprite {
public:
    static constexpr const char* PICTURE = "exit_button";
    ExitBtn();
};
