/*
 * Sends mouse and finger input through the stage and checks the full order of events that comes
 * out when one kind of input may stand in for the other. The fixture's listeners sit on the stage
 * and write each event they hear into one list, touches with their point number, so a missing,
 * extra or misplaced event fails the comparison. Each test sets mouseAsTouch or touchAsMouse,
 * feeds input through the two helpers, and compares the list, clearing it first where a second
 * scenario follows.
 */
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
        // Mouse moves are not listened for, so a PointerMove shows in the list only when it also
        // arrives as a touchMove.
        for (const char* type : {rt::ev::MOUSE_DOWN, rt::ev::MOUSE_UP, rt::ev::CLICK, rt::ev::TOUCH_BEGIN,
                                 rt::ev::TOUCH_MOVE, rt::ev::TOUCH_END, rt::ev::TOUCH_TAP})
            stage().on(type, [this](rt::Event& e) {
                std::string s = e.type;
                // The number tells a finger played by the mouse (0) from the real ones, which keep
                // the id they were queued with.
                if (auto* t = dynamic_cast<rt::TouchEvent*>(&e)) s += " " + std::to_string(t->touchPointID);
                seen.push_back(s);
            });
    }
    // Dispatches after each queued input, so each one is handled as a batch of its own.
    void pointer(T t, double x, double y) {
        stage().queuePointer(t, x, y);
        stage().dispatchQueuedInput();
    }
    void finger(T t, int id, double x, double y) {
        stage().queueTouch(t, id, x, y);
        stage().dispatchQueuedInput();
    }
    std::shared_ptr<rt::Sprite> target;
    std::vector<std::string> seen;
};

// On release the mouse's own events come first: mouseUp and click, then touchEnd and touchTap.
TEST_F(MouseAsTouchTest, PressDragAndReleaseAlsoArriveAsTouchPointZero) {
    stage().mouseAsTouch = true;
    pointer(T::PointerMove, 50, 50);  // not pressed: no finger
    pointer(T::PointerDown, 50, 50);
    pointer(T::PointerMove, 52, 50);
    pointer(T::PointerUp, 52, 50);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"mouseDown", "touchBegin 0", "touchMove 0", "mouseUp", "click", "touchEnd 0",
                                        "touchTap 0"}));
}

TEST_F(MouseAsTouchTest, OffByDefaultAndAPressInProgressStillEnds) {
    pointer(T::PointerDown, 50, 50);
    pointer(T::PointerUp, 50, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "mouseUp", "click"}));
    seen.clear();
    stage().mouseAsTouch = true;
    pointer(T::PointerDown, 50, 50);
    // The option goes off between press and release. Finger 0 has already begun, so it must still
    // get its end, or a control holding it would stay pressed.
    stage().mouseAsTouch = false;
    // 300 lies outside the target, which is 100 wide, so the release brings neither a click nor a
    // tap.
    pointer(T::PointerUp, 300, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "touchBegin 0", "mouseUp", "touchEnd 0"}));
}

TEST_F(MouseAsTouchTest, OnATouchScreenTheFirstFingerPlaysTheMouseUntilItLifts) {
    stage().touchAsMouse = true;
    finger(T::TouchBegin, 7, 50, 50);
    finger(T::TouchBegin, 8, 60, 60);  // a second finger stays a finger
    finger(T::TouchMove, 7, 52, 50);
    finger(T::TouchEnd, 8, 60, 60);
    finger(T::TouchEnd, 7, 52, 50);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"touchBegin 7", "mouseDown", "touchBegin 8", "touchMove 7", "touchEnd 8",
                                        "touchTap 8", "touchEnd 7", "touchTap 7", "mouseUp", "click"}));
    // The mouse stands where finger 7 was last, at 52, not at 60 where finger 8 went down and
    // lifted.
    EXPECT_DOUBLE_EQ(stage().mouseX(), 52);
    // Lifted, the next finger plays the mouse.
    seen.clear();
    finger(T::TouchBegin, 8, 40, 40);
    finger(T::TouchEnd, 8, 40, 40);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"touchBegin 8", "mouseDown", "touchEnd 8", "touchTap 8", "mouseUp", "click"}));
}

// Whichever way the two are merged, one press of either kind is one press of each, never two.
TEST_F(MouseAsTouchTest, APressIsNeverSentBackWhereItCameFrom) {
    stage().mouseAsTouch = stage().touchAsMouse = true;  // both asked for: the mouse plays a finger only
    pointer(T::PointerDown, 50, 50);
    pointer(T::PointerUp, 50, 50);
    // With mouseAsTouch on as well, this finger brings no mouseDown, mouseUp or click.
    finger(T::TouchBegin, 3, 50, 50);
    finger(T::TouchEnd, 3, 50, 50);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"mouseDown", "touchBegin 0", "mouseUp", "click", "touchEnd 0", "touchTap 0",
                                        "touchBegin 3", "touchEnd 3", "touchTap 3"}));
}

TEST_F(MouseAsTouchTest, AFingerDoesNotTakeOverAMouseThatIsHeldOrOneLostWithTheFocus) {
    stage().touchAsMouse = true;
    pointer(T::PointerDown, 50, 50);
    // The real mouse is still down, so finger 1 stays a plain finger and the only mouseUp is the
    // one from the mouse's own release.
    finger(T::TouchBegin, 1, 60, 60);
    finger(T::TouchEnd, 1, 60, 60);
    pointer(T::PointerUp, 50, 50);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"mouseDown", "touchBegin 1", "touchEnd 1", "touchTap 1", "mouseUp", "click"}));
    // A finger whose end never came (the window lost the focus) gives the mouse up without a click.
    seen.clear();
    finger(T::TouchBegin, 2, 50, 50);
    stage().queue({T::FocusOut});
    stage().queue({T::FocusIn});
    stage().dispatchQueuedInput();
    // Finger 4 can become the mouse although finger 2 has not ended, because the focus loss freed
    // that role. The late end of finger 2 then gives touchEnd and touchTap but no second mouseUp.
    finger(T::TouchBegin, 4, 20, 20);
    finger(T::TouchEnd, 4, 20, 20);
    finger(T::TouchEnd, 2, 50, 50);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"touchBegin 2", "mouseDown", "touchBegin 4", "mouseDown", "touchEnd 4",
                                        "touchTap 4", "mouseUp", "click", "touchEnd 2", "touchTap 2"}));
}
