#pragma once
// An on-screen joystick: a round pad with a knob. A finger that starts on the pad (or a little
// beyond its rim) steers it; its offset from the centre, measured against thresholds that are
// fractions of the pad's width, becomes four direction flags. There is no outer limit: a finger
// far outside the pad still counts for the direction it lies in. The knob leans towards the
// direction shown.
//
// The control builds itself the first time it is attached: it scales to the screen (see
// controlScale) and starts listening. In the phone build it follows touch points (one finger at a
// time, the newest that began on it); otherwise it follows the mouse the same way.
//
//   auto pad = std::make_shared<JoyStick>();
//   level.addChild(pad);                 // builds it
//   pad->setTrigger(0.3, 0.1, 0.3, 0.1);
//   pad->x = pad->getWidth() / 2 + 20;   // the picture is centred on the control's origin
//   ... every frame: pad->isLeft(), pad->isRight(), pad->isDown(), pad->isUp()
#include <memory>
#include <optional>
#include <string>

#include "runtime/Bitmap.h"
#include "runtime/Geometry.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"

namespace rt {
class Stage;
struct TouchEvent;
struct MouseEvent;
}  // namespace rt

class JoyStick : public rt::Sprite {
public:
    static constexpr const char* PAD_PICTURE = "joystick";
    static constexpr const char* KNOB_PICTURE = "joystick_knob";
    static constexpr int NO_TOUCH = -999;

    JoyStick();
    ~JoyStick() override;

    // Screen dots per inch / 160 times window width / full-screen width: on-screen controls keep
    // about the same size on every screen. 1 on a desktop window.
    static double controlScale();

    std::shared_ptr<rt::Bitmap> joy;  // the pad, centred on the origin
    std::shared_ptr<rt::Sprite> btn;  // holds btnImg, centred; takes no pointer input
    std::shared_ptr<rt::Bitmap> btnImg;  // the knob
    std::shared_ptr<rt::Shape> sensor;  // invisible circle where a touch may begin

    // Fingers drive it (touch points) or the mouse does; the owner says which before attaching it.
    bool touchInput = false;
    double touchRad = 0.7;  // how far the sensor reaches beyond the rim, in pad radii
    double triggerUp = 0.3, triggerRight = 0.3, triggerDown = 0.3, triggerLeft = 0.3;
    bool up = false, right = false, down = false, left = false;
    std::optional<rt::Point> touchedPt;  // finger relative to the origin while touched
    int touchId = NO_TOUCH;
    double btnShift = 0;  // knob lean: 0.2 x the pad's displayed width

    // Thresholds as fractions of the pad's displayed width, in the order up, right, down, left.
    void setTrigger(double upT, double rightT, double downT, double leftT);
    bool isUp() const { return up; }
    bool isRight() const { return right; }
    bool isDown() const { return down; }
    bool isLeft() const { return left; }
    // The pad picture's displayed size (the invisible sensor reaches further).
    double getWidth() const;
    double getHeight() const;
    bool touched() const { return touchedPt.has_value(); }

    // The control's own size is its pad picture's, so it can be placed by width()/height() like
    // any picture; the sensor is invisible and does not count.
    rt::Rect contentBounds() const override;

protected:
    // For variants that show another pad picture.
    explicit JoyStick(const std::string& padPicture);

    virtual void create();
    // Reads touchedPt into the flags and places the knob (or picture) for them.
    void update();

    virtual void putCenter();
    virtual void putTop();
    virtual void putTopRight();
    virtual void putRight();
    virtual void putBottomRight();
    virtual void putBottom();
    virtual void putBottomLeft();
    virtual void putLeft();
    virtual void putTopLeft();

private:
    void listenTouches(rt::Stage& stage);
    void listenMouse(rt::Stage& stage);
    bool onSensor(double stageX, double stageY) const;
    rt::Point localPoint(double stageX, double stageY) const;
    void begin(int id, double stageX, double stageY);
    void follow(double stageX, double stageY);
    void release();

    bool created_ = false;
    bool mousePressed_ = false;
    std::weak_ptr<rt::Stage> stage_;
};
