/*
 * Turns a finger or mouse drag into four direction flags and a leaning knob. The constructor makes
 * the parts; the first attachment runs create(), which sizes them and adds the listeners. Both
 * input routes meet in begin(), follow() and release(): the first two store touchedPt and call
 * update(), which recomputes the flags and calls the virtual put methods. Presses are heard on the
 * control, moves and releases on the stage, so a drag goes on outside the pad.
 */
#include "kit/android/JoyStick.h"

#include "runtime/Runtime.h"

namespace {
// A diagonal leans the knob the same distance as a straight push: shift / sqrt(2) on each axis.
constexpr double DIAGONAL = 0.707;
}  // namespace

JoyStick::JoyStick() : JoyStick(PAD_PICTURE) {}

JoyStick::JoyStick(const std::string& padPicture) {
    auto& assets = rt::Runtime::get().assets();
    joy = std::make_shared<rt::Bitmap>(assets.bitmap(padPicture));
    btn = std::make_shared<rt::Sprite>();
    btn->mouseEnabled = false;
    btn->mouseChildren = false;
    btnImg = std::make_shared<rt::Bitmap>(assets.bitmap(KNOB_PICTURE));
    sensor = std::make_shared<rt::Shape>();
    // Building waits for attachment because create() is virtual: called directly in this
    // constructor, it would run JoyStick's own version even for a subclass.
    on(rt::ev::ADDED, this, [this](rt::Event& e) {
        // "added" bubbles: only our own attachment builds us, and only the first one.
        if (e.target == this && !created_) {
            created_ = true;
            create();
        }
    });
}

JoyStick::~JoyStick() {
    // The stage listeners capture this and the stage can outlive the control, so they must be
    // removed here. The weak pointer covers a stage that is destroyed first.
    if (auto s = stage_.lock()) s->offAll(this);
}

double JoyStick::controlScale() {
    const rt::Stage& st = rt::Runtime::get().stage();
    // Without a known screen width or density the scale is 1, which also avoids dividing by zero.
    // At 320 dpi with a window as wide as the screen it is 2.
    if (st.fullScreenWidth <= 0 || st.screenDPI <= 0) return 1;
    return st.screenDPI / 160.0 * (st.stageWidth / st.fullScreenWidth);
}

void JoyStick::setTrigger(double upT, double rightT, double downT, double leftT) {
    triggerUp = upT;
    triggerRight = rightT;
    triggerDown = downT;
    triggerLeft = leftT;
}

double JoyStick::getWidth() const { return joy->width(); }
double JoyStick::getHeight() const { return joy->height(); }

rt::Rect JoyStick::contentBounds() const { return joy->localMatrix().applyRect(joy->contentBounds()); }

void JoyStick::create() {
    const double s = controlScale();
    joy->scaleX = joy->scaleY = s;
    joy->smoothing = true;
    // Reads the width after scaling, so the scale has to be set first for the pad to be centred.
    joy->x = -joy->width() / 2;
    joy->y = -joy->height() / 2;
    addChild(joy);

    btnImg->scaleX = btnImg->scaleY = s;
    btnImg->smoothing = true;
    btnImg->x = -btnImg->width() / 2;
    btnImg->y = -btnImg->height() / 2;
    btn->addChild(btnImg);
    addChild(btn);

    sensor->graphics.clear();
    sensor->graphics.beginFill(0xFFFFFF, 1);
    // For a pad 200 wide and touchRad 0.7 the radius is 1.7 * 200 / 2 = 170, against a rim at 100.
    // touchRad is read once here, so set it before attaching.
    sensor->graphics.drawCircle(0, 0, (1 + touchRad) * getWidth() / 2);
    sensor->graphics.endFill();
    sensor->alpha = 0;
    addChild(sensor);

    putCenter();

    auto& rtm = rt::Runtime::get();
    stage_ = rtm.stagePtr();
    if (touchInput)
        listenTouches(rtm.stage());
    else
        listenMouse(rtm.stage());
}

void JoyStick::listenTouches(rt::Stage& stage) {
    on(rt::ev::TOUCH_BEGIN, this, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        // A second finger landing on the sensor overwrites touchId; the first finger's moves and
        // release then no longer match and are ignored.
        if (onSensor(t.stageX, t.stageY)) begin(t.touchPointID, t.stageX, t.stageY);
    });
    stage.on(rt::ev::TOUCH_MOVE, this, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        if (touchedPt && t.touchPointID == touchId) follow(t.stageX, t.stageY);
    });
    stage.on(rt::ev::TOUCH_END, this, [this](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        if (t.touchPointID == touchId) release();
    });
}

void JoyStick::listenMouse(rt::Stage& stage) {
    on(rt::ev::MOUSE_DOWN, this, [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        if (!onSensor(m.stageX, m.stageY)) return;
        mousePressed_ = true;
        // The mouse has no point id, so mousePressed_ does the job that touchId does for fingers.
        begin(NO_TOUCH, m.stageX, m.stageY);
    });
    stage.on(rt::ev::MOUSE_MOVE, this, [this](rt::Event& e) {
        auto& m = static_cast<rt::MouseEvent&>(e);
        if (mousePressed_) follow(m.stageX, m.stageY);
    });
    stage.on(rt::ev::MOUSE_UP, this, [this](rt::Event&) {
        if (!mousePressed_) return;
        mousePressed_ = false;
        release();
    });
}

bool JoyStick::onSensor(double stageX, double stageY) const { return sensor->hitTestPoint(stageX, stageY, true); }

rt::Point JoyStick::localPoint(double stageX, double stageY) const { return globalToLocal({stageX, stageY}); }

void JoyStick::begin(int id, double stageX, double stageY) {
    touchedPt = localPoint(stageX, stageY);
    touchId = id;
    update();
}

void JoyStick::follow(double stageX, double stageY) {
    touchedPt = localPoint(stageX, stageY);
    update();
}

void JoyStick::release() {
    touchId = NO_TOUCH;
    touchedPt.reset();
    putCenter();
    up = right = down = left = false;
}

void JoyStick::update() {
    if (!touchedPt) return;
    const double w = getWidth();
    const double tx = touchedPt->x, ty = touchedPt->y;
    // On a pad 100 wide the shift is 20, and with a trigger of 0.3 up needs ty below -30.
    btnShift = 0.2 * w;
    // The put methods add to the knob's position, so it must return to the centre before a new
    // lean.
    putCenter();
    up = right = down = left = false;
    if (ty < -triggerUp * w) {
        up = true;
        putTop();
    }
    if (tx > triggerRight * w) {
        right = true;
        putRight();
    }
    if (ty > triggerDown * w) {
        down = true;
        putBottom();
    }
    if (tx < -triggerLeft * w) {
        left = true;
        putLeft();
    }
    // Both straight pushes have already run, leaving the knob at (20, -20) for up-right with a
    // shift of 20; recentring first gives the true diagonal, (14.14, -14.14).
    if (up && right) {
        putCenter();
        putTopRight();
    } else if (right && down) {
        putCenter();
        putBottomRight();
    } else if (down && left) {
        putCenter();
        putBottomLeft();
    } else if (left && up) {
        putCenter();
        putTopLeft();
    }
}

void JoyStick::putCenter() { btn->x = btn->y = 0; }
void JoyStick::putTop() { btn->y -= btnShift; }
void JoyStick::putRight() { btn->x += btnShift; }
void JoyStick::putBottom() { btn->y += btnShift; }
void JoyStick::putLeft() { btn->x -= btnShift; }

void JoyStick::putTopRight() {
    btn->x += DIAGONAL * btnShift;
    btn->y -= DIAGONAL * btnShift;
}

void JoyStick::putBottomRight() {
    btn->x += DIAGONAL * btnShift;
    btn->y += DIAGONAL * btnShift;
}

void JoyStick::putBottomLeft() {
    btn->x -= DIAGONAL * btnShift;
    btn->y += DIAGONAL * btnShift;
}

void JoyStick::putTopLeft() {
    btn->x -= DIAGONAL * btnShift;
    btn->y -= DIAGONAL * btnShift;
}
