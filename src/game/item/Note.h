#pragma once
// The note card of a help text: a title, the marked-up content ("<br/>" breaks the line) and
// "Tap to continue". The level places it, dims the world behind it and takes it away.
#include <memory>
#include <string>

#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class Note : public rt::Sprite {
public:
    static constexpr std::uint32_t COLOR = 0x273F6A;
    static constexpr double WIDTH = 290;
    Note(const std::string& title, const std::string& content);
    const std::string& title() const { return title_; }
    const std::string& content() const { return content_; }

private:
    std::string title_, content_;
};
