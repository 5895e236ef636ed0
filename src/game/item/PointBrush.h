#pragma once
// A score pop-up: a line of text that shows over 0.7 s, fades over 0.3 s and rises 30 units
// meanwhile, then takes itself away.
#include <memory>
#include <string>

#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class PointBrush : public rt::Sprite {
public:
    static constexpr double SHOW_TIME = 0.7, FADE_TIME = 0.3, RISE = 30;
    static constexpr std::uint32_t COLOUR = 0x273F6A;

    PointBrush(const std::string& text, double px, double py);
    // Starts the show; done by the level right after attaching.
    void start();
    const std::string& text() const { return field_->text(); }

private:
    std::shared_ptr<rt::TextField> field_;
    bool started_ = false;
};
