#pragma once
// A message box over the level: a black cover over the whole window and a picture in its middle
// with one main line and an optional second line. The level attaches the box and calls show();
// hide() fades it away, once.
#include <memory>
#include <string>

#include "runtime/Bitmap.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"
#include "runtime/TextField.h"

class Message : public rt::Sprite {
public:
    static constexpr double FADE = 0.5;

    Message(std::string content = "", std::string additional = "");
    // Covers the window wherever the level (the box's parent) has scrolled; `picture` is an asset.
    virtual void show(const std::string& picture);
    virtual void hide();
    // Open: shown and not yet hidden.
    bool isOpen() const { return shown_ && !hidden_; }
    // What kind of box this is, for the state dump ("pause", "exit").
    virtual std::string boxKind() const { return "message"; }
    // A key while the box is open: true when the box took it (the level's own keys then skip it).
    virtual bool key(int /*keyCode*/) { return false; }

    const std::string& contentText() const { return contentStr_; }
    const std::string& additionalText() const { return additionalStr_; }

protected:
    std::string contentStr_, additionalStr_;
    std::shared_ptr<rt::TextField> content, additional;
    std::shared_ptr<rt::Bitmap> pic;
    std::shared_ptr<rt::Shape> wall;
    std::shared_ptr<rt::Sprite> cont;
    bool shown_ = false, hidden_ = false;
};
