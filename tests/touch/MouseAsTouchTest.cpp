#include <string>
#include <vector>

#include "runtime/Sprite.h"
#include "support/RuntimeFixture.h"

using T = rt::Stage::InputType;

class MouseAsTouchTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        target = std::make_shared<rt::Sprite>();
        target->graphics.beginFill(0, 1);
        target->graphics.drawRect(0, 0, 100, 100);
        target->graphics.endFill();
        stage().addChild(target);
        for (const char* type : {rt::ev::MOUSE_DOWN, rt::ev::MOUSE_UP, rt::ev::TOUCH_BEGIN, rt::ev::TOUCH_MOVE,
                                 rt::ev::TOUCH_END, rt::ev::TOUCH_TAP})
            stage().on(type, [this](rt::Event& e) {
                std::string s = e.type;
                if (auto* t = dynamic_cast<rt::TouchEvent*>(&e)) s += " " + std::to_string(t->touchPointID);
                seen.push_back(s);
            });
    }
    void pointer(T t, double x, double y) {
        stage().queuePointer(t, x, y);
        stage().dispatchQueuedInput();
    }
    std::shared_ptr<rt::Sprite> target;
    std::vector<std::string> seen;
};

TEST_F(MouseAsTouchTest, PressDragAndReleaseAlsoArriveAsTouchPointZero) {
    stage().mouseAsTouch = true;
    pointer(T::PointerMove, 50, 50);  // not pressed: no finger
    pointer(T::PointerDown, 50, 50);
    pointer(T::PointerMove, 52, 50);
    pointer(T::PointerUp, 52, 50);
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{"mouseDown", "touchBegin 0", "touchMove 0", "mouseUp", "touchEnd 0", "touchTap 0"}));
}

TEST_F(MouseAsTouchTest, OffByDefaultAndAPressInProgressStillEnds) {
    pointer(T::PointerDown, 50, 50);
    pointer(T::PointerUp, 50, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "mouseUp"}));
    seen.clear();
    stage().mouseAsTouch = true;
    pointer(T::PointerDown, 50, 50);
    stage().mouseAsTouch = false;
    pointer(T::PointerUp, 300, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "touchBegin 0", "mouseUp", "touchEnd 0"}));
}
