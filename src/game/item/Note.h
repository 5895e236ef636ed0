#pragma once
// The note card of a help text: its title, its content (line breaks honoured) and the line that
// says how to go on.
#include <memory>
#include <string>

#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class Help;

class Note : public rt::Sprite {
public:
    static constexpr const char* PICTURE = "note_card";
    static constexpr const char* INSTRUCTION = "Tap to continue";
    static constexpr std::uint32_t COLOUR = 0x273F6A;
    static constexpr double TEXT_X = 30, TEXT_W = 230;
    static constexpr double WIDTH = 290, HEIGHT = 240;

    explicit Note(const Help& help);
    Note(const std::string& title, const std::string& content);
    const rt::TextField& title() const { return *title_; }
    const rt::TextField& content() const { return *content_; }

private:
    std::shared_ptr<rt::TextField> title_, content_, instruction_;
};
