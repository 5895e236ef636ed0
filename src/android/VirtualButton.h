#pragma once
// An on-screen touch button: an up picture and a down picture (the down one drawn under it), and a
// home position the level keeps it at while the view scrolls. It is pressed from a touch that
// begins on it until that touch ends, wherever it ends, or slides off the button.
//
//   auto b = std::make_shared<VirtualButton>(upPic, downPic, x, y);
//   b->onPressChange = [](bool down) { ... };   // optional
//   level.addChild(b);
//   ... the camera: b->putOriginalX(viewLeft); b->putOriginalY(viewTop);
#include <functional>
#include <memory>

#include "runtime/DisplayObject.h"
#include "runtime/Sprite.h"

namespace rt {
class Stage;
}

class VirtualButton : public rt::Sprite {
public:
    VirtualButton(std::shared_ptr<rt::DisplayObject> upPicture, std::shared_ptr<rt::DisplayObject> downPicture,
                  double x, double y);
    ~VirtualButton() override;

    // Home position; setting it also moves the button there.
    double ox = 0, oy = 0;
    void setOX(double v);
    void setOY(double v);
    // At the home coordinate plus d (the view's edge when the view has been clamped).
    void putOriginalX(double d) { x = ox + d; }
    void putOriginalY(double d) { y = oy + d; }

    bool isPressed() const { return pressed_; }
    // Called whenever the button goes down or comes up.
    std::function<void(bool pressed)> onPressChange;

    const std::shared_ptr<rt::DisplayObject>& upPicture() const { return up_; }
    const std::shared_ptr<rt::DisplayObject>& downPicture() const { return down_; }

private:
    void press(int id);
    void release();

    std::shared_ptr<rt::DisplayObject> up_, down_;
    bool pressed_ = false;
    int touchId_ = 0;
    std::weak_ptr<rt::Stage> stage_;
};
