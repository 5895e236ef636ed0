#pragma once
// The instruction screen over the main menu: a dark cover, the parchment panel sliding into place,
// how to play and a back button (which the main menu answers). Credit and GameCompleted share its
// panel and its opening.
#include <memory>
#include <string>

#include "runtime/Bitmap.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"
#include "kit/ui/MenuFocus.h"

class BackButton;

class Instruction : public rt::Sprite {
public:
    static constexpr std::uint32_t TEXT_COLOR = 0x332915;
    Instruction();
    ~Instruction() override;
    static std::shared_ptr<Instruction> make();

    BackButton* backButton() { return back_.get(); }
    bool filled() const { return filled_; }
    MenuFocus& focus() { return focus_; }

protected:
    // Builds the rest of the screen once the panel has arrived.
    virtual void fillContent();
    // A wrapping markup text 255 wide in the screens' font and colour.
    std::shared_ptr<rt::TextField> addText(const std::string& markup, double size, double px, double py);
    void open();
    virtual void attached();
    void listenForAttach();

    std::shared_ptr<rt::Shape> cover_;
    std::shared_ptr<rt::Bitmap> panel_;
    std::shared_ptr<BackButton> back_;
    MenuFocus focus_;
    bool opened_ = false, filled_ = false;
};
