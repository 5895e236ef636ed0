/*
 * Attaches the on-screen pad and three buttons to a bare sprite standing in for the level, then
 * plays them with fingers or the mouse. Input passes from the stage to the controls, which the
 * tests read in two ways: by asking for the current state and through the press and release
 * callbacks, logged in order. The level shares ownership of the controls, so they stay on it when
 * their holder is destroyed. Screen density, full width and the touch setting are set before
 * attach().
 */
#include <memory>
#include <vector>

#include "data/GameValues.h"
#include "level/TouchControls.h"
#include "touch/TouchFixture.h"

using Btn = TouchControls::Button;

class TouchControlsTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        level = std::make_shared<rt::Sprite>();
        stage().addChild(level);
    }
    // Kept out of SetUp so that a test can first change the screen or the touch setting. A second
    // call needs the level emptied, as the scale test does.
    void attach() {
        controls = std::make_unique<TouchControls>();
        controls->onPress = [this](Btn b) { log.push_back({b, true}); };
        controls->onRelease = [this](Btn b) { log.push_back({b, false}); };
        controls->attach(*level);
    }
    // The middle of a button in the window.
    rt::Point centre(Btn b) {
        auto r = controls->button(b).getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    struct Call {
        Btn b;
        bool down;
        // Lets whole logs be compared as vectors, so order and repeated calls count too.
        bool operator==(const Call&) const = default;
    };
    std::shared_ptr<rt::Sprite> level;
    std::unique_ptr<TouchControls> controls;
    std::vector<Call> log;
};

TEST_F(TouchControlsTest, ControlsStandAtTheirHomePlacesForEachScale) {
    // The scale is dpi / 160, lessened by a full width above 600: 320 / 160 = 2, but 1200 / 600 =
    // 2 brings it back to 1. At each scale the outer edges stay put: the last button ends at 514 +
    // 64 = 482 + 96 = 578, and the pad's left edge is at 70 - 50 = 95 - 75 = 20. Buttons and pad
    // all end at 330 at the bottom.
    struct Case {
        double dpi, fullWidth;
        double size;  // button side
        double ax, bx, cx, by;  // button home positions
        double padW, padX, padY;
    } cases[] = {
        {160, 600, 64, 382, 448, 514, 266, 100, 70, 280},
        {240, 600, 96, 286, 384, 482, 234, 150, 95, 255},
        {320, 1200, 64, 382, 448, 514, 266, 100, 70, 280},  // a big screen at high density
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpi " << c.dpi << ", full width " << c.fullWidth);
        stage().screenDPI = c.dpi;
        stage().fullScreenWidth = c.fullWidth;
        attach();
        EXPECT_DOUBLE_EQ(controls->button(Btn::A).width(), c.size);
        EXPECT_DOUBLE_EQ(controls->button(Btn::A).height(), c.size);
        const double xs[] = {c.ax, c.bx, c.cx};
        for (int i = 0; i < 3; ++i) {
            // The cast relies on A, B and C being numbered 0, 1 and 2, in the order of the
            // positions in xs.
            auto& b = controls->button(Btn(i));
            EXPECT_DOUBLE_EQ(b.ox, xs[i]);
            EXPECT_DOUBLE_EQ(b.x, xs[i]);
            EXPECT_DOUBLE_EQ(b.oy, c.by);
            EXPECT_DOUBLE_EQ(b.y, c.by);
        }
        EXPECT_DOUBLE_EQ(controls->pad().getWidth(), c.padW);
        EXPECT_DOUBLE_EQ(controls->pad().x, c.padX);
        EXPECT_DOUBLE_EQ(controls->pad().y, c.padY);
        controls.reset();
        // Destroying the holder does not take the controls off the level, so they are removed here
        // before the next case attaches new ones.
        level->removeChildren();
    }
}

// No thresholds are set here, so these must come from TouchControls itself: 20 up is too little
// and 35 is enough, while 15 sideways already counts. With the pad's own one tenth, the first
// check on up would fail.
TEST_F(TouchControlsTest, PadUsesTheLevelThresholds) {
    attach();
    auto& p = controls->pad();
    begin(1, p.x + 15, p.y - 20);
    EXPECT_TRUE(controls->right());
    EXPECT_FALSE(controls->up());
    move(1, p.x + 15, p.y - 35);
    EXPECT_TRUE(controls->right());
    EXPECT_TRUE(controls->up());
    move(1, p.x - 15, p.y + 35);
    EXPECT_TRUE(controls->left());
    EXPECT_TRUE(controls->down());
    EXPECT_FALSE(controls->right());
}

TEST_F(TouchControlsTest, ButtonsFollowTheirOwnFingers) {
    attach();
    rt::Point a = centre(Btn::A), b = centre(Btn::B);
    begin(3, a.x, a.y);
    begin(4, b.x, b.y);
    EXPECT_TRUE(controls->pressed(Btn::A));
    EXPECT_TRUE(controls->pressed(Btn::B));
    EXPECT_FALSE(controls->pressed(Btn::C));
    auto& btnA = controls->button(Btn::A);
    EXPECT_FALSE(btnA.upPicture()->visible);
    EXPECT_TRUE(btnA.downPicture()->visible);
    EXPECT_DOUBLE_EQ(btnA.downPicture()->alpha, 0.5);
    // It ends right on the button, yet the press belongs to finger 3, so the id decides and not
    // the place.
    end(9, a.x, a.y);  // some other finger
    EXPECT_TRUE(controls->pressed(Btn::A));
    end(3, 300, 100);  // lifted away from the button: still its end
    EXPECT_FALSE(controls->pressed(Btn::A));
    EXPECT_TRUE(controls->pressed(Btn::B));
    EXPECT_TRUE(btnA.upPicture()->visible);
    EXPECT_FALSE(btnA.downPicture()->visible);
    end(4, b.x, b.y);
    // One call for each press and release, in the order they happened; the end of finger 9 adds
    // none.
    EXPECT_EQ(log, (std::vector<Call>{{Btn::A, true}, {Btn::B, true}, {Btn::A, false}, {Btn::B, false}}));
}

TEST_F(TouchControlsTest, FingerSlidingOffAButtonReleasesIt) {
    attach();
    rt::Point c = centre(Btn::C);
    begin(5, c.x, c.y);
    move(5, c.x + 10, c.y - 10);  // still on it
    EXPECT_TRUE(controls->pressed(Btn::C));
    // The button reaches 32 units from its middle, so 60 up is off it while the 10 units before
    // were still on it.
    move(5, c.x, c.y - 60);
    EXPECT_FALSE(controls->pressed(Btn::C));
    EXPECT_TRUE(controls->button(Btn::C).upPicture()->visible);
    move(5, c.x, c.y);  // coming back does not press it again
    end(5, c.x, c.y);
    // The log has a single pair: neither the return nor the final lift on the button adds a call.
    EXPECT_EQ(log, (std::vector<Call>{{Btn::C, true}, {Btn::C, false}}));
}

TEST_F(TouchControlsTest, HiddenControlsIgnoreTouches) {
    attach();
    controls->hide();
    auto& p = controls->pad();
    rt::Point a = centre(Btn::A);
    begin(1, p.x - 30, p.y);
    begin(2, a.x, a.y);
    EXPECT_FALSE(controls->left());
    EXPECT_FALSE(controls->pressed(Btn::A));
    end(1, p.x - 30, p.y);
    end(2, a.x, a.y);
    // Hidden controls report neither a press nor a release, so the game is never told of a release
    // without its press.
    EXPECT_TRUE(log.empty());

    controls->show();
    // Hiding one button leaves the others and the pad working: finger 1 steers while the same
    // touch on A does nothing.
    controls->showButton(Btn::A, false);  // no fireballs left
    begin(1, p.x - 30, p.y);
    begin(2, a.x, a.y);
    EXPECT_TRUE(controls->left());
    EXPECT_FALSE(controls->pressed(Btn::A));
    end(2, a.x, a.y);
    controls->showButton(Btn::A, true);
    // A new touch after the button is shown again presses it as usual.
    begin(2, a.x, a.y);
    EXPECT_TRUE(controls->pressed(Btn::A));
}

TEST_F(TouchControlsTest, AnythingAttachedInsideTheLevelPutsTheControlsBackInFront) {
    attach();
    auto world = std::make_shared<rt::Sprite>();
    level->addChild(world);
    auto cover = std::make_shared<rt::Sprite>();
    cover->graphics.beginFill(0, 1);
    cover->graphics.drawRect(0, 0, 600, 350);
    cover->graphics.endFill();
    world->addChild(cover);  // deep inside: still counts
    level->addChild(std::make_shared<rt::Sprite>());
    const int n = level->numChildren();
    // At least the four controls and the world must be there, or the index n - 4 below would not
    // prove that anything was moved.
    ASSERT_GE(n, 5);
    // The last child is drawn on top, so the controls take the last four places: the pad first,
    // then A, B and C.
    EXPECT_EQ(level->getChildAt(n - 4), controls->padPtr().get());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level->getChildAt(n - 3 + i), controls->buttonPtr(Btn(i)).get());
    // Touches reach the controls through the full-window cover.
    rt::Point b = centre(Btn::B);
    begin(1, b.x, b.y);
    EXPECT_TRUE(controls->pressed(Btn::B));
}

TEST_F(TouchControlsTest, PhoneBuildLetsTheMouseActAsOneFinger) {
    attach();
    using T = rt::Stage::InputType;
    EXPECT_TRUE(stage().mouseAsTouch);
    auto& p = controls->pad();
    mouse(T::PointerDown, p.x + 40, p.y);
    EXPECT_TRUE(controls->right());
    // 40 right and 40 down pass both limits, so the drag adds down while right stays set.
    mouse(T::PointerMove, p.x + 40, p.y + 40);
    EXPECT_TRUE(controls->down());
    mouse(T::PointerUp, p.x + 40, p.y + 40);
    EXPECT_FALSE(controls->right());
    EXPECT_FALSE(controls->down());
    rt::Point c = centre(Btn::C);
    mouse(T::PointerDown, c.x, c.y);
    EXPECT_TRUE(controls->pressed(Btn::C));
    mouse(T::PointerUp, c.x, c.y);
    EXPECT_FALSE(controls->pressed(Btn::C));
}

TEST_F(TouchControlsTest, DesktopBuildLeavesTheMouseAlone) {
    // Must come before attach(), after which the stage is expected to leave mouseAsTouch off. The
    // press on C then stays a plain mouse press, which the button does not answer.
    GameValues::touchInput = false;
    attach();
    EXPECT_FALSE(stage().mouseAsTouch);
    rt::Point c = centre(Btn::C);
    mouse(rt::Stage::InputType::PointerDown, c.x, c.y);
    EXPECT_FALSE(controls->pressed(Btn::C));
}

TEST_F(TouchControlsTest, ButtonsOutlivingTheirHolderStaySafe) {
    attach();
    controls.reset();  // the level still holds the controls
    // The middle of button A at the normal scale, home place plus half of 64, written out because
    // centre() needs the holder that is gone.
    rt::Point a{382 + 32, 266 + 32};
    begin(1, a.x, a.y);
    end(1, a.x, a.y);
    // Adding to the level is what puts the controls back in front, so this also exercises that
    // step without a holder.
    level->addChild(std::make_shared<rt::Sprite>());
    // The callbacks belonged to the holder, so neither the touch nor its end may reach the log.
    EXPECT_TRUE(log.empty());
}
