/*
 * Checks how a finger or the pressed mouse on a round pad turns into direction flags, a picture
 * tile and a knob position. Input goes in at window positions given as offsets from the pad's
 * middle, and the tests read the pad's state straight after each dispatch. Thresholds and sensor
 * size are fractions of the pad's displayed width, so most offsets are chosen to fall just inside
 * or just outside a limit. The fixture's coloured sheet cells let the tests compare the picture on
 * show as well as the tile number.
 */
#include <cmath>
#include <memory>

#include "data/GameValues.h"
#include "kit/android/GamePad.h"
#include "kit/android/JoyStick.h"
#include "touch/TouchFixture.h"

namespace {
constexpr double CX = 200, CY = 150;  // where the pads sit on the window
}

class PadTest : public TouchTest {
protected:
    std::shared_ptr<GamePad> makePad(bool levelTriggers = true) {
        auto p = std::make_shared<GamePad>();
        // Copied from the global setting here, so a test that wants the mouse-driven pad must
        // clear GameValues::touchInput before calling makePad.
        p->touchInput = GameValues::touchInput;
        stage().addChild(p);
        // On a pad 100 wide these put the limit at 30 units up or down and 10 units left or right.
        // Without them the pad keeps its own thresholds.
        if (levelTriggers) p->setTrigger(0.3, 0.1, 0.3, 0.1);
        p->x = CX;
        p->y = CY;
        return p;
    }
    // The pixel in the middle of the pad picture on show tells which sheet cell it came from.
    static std::uint32_t shownColour(const GamePad& p) { return p.joy->bitmapData()->getPixel32(50, 50); }
    // The flags run clockwise from up, in the same order as in the case table below.
    static void expectFlags(const JoyStick& p, bool up, bool right, bool down, bool left) {
        EXPECT_EQ(p.isUp(), up);
        EXPECT_EQ(p.isRight(), right);
        EXPECT_EQ(p.isDown(), down);
        EXPECT_EQ(p.isLeft(), left);
    }
};

TEST_F(PadTest, FingerOffsetGivesFlagsAndTheTileFromItsSheetCell) {
    // Each row holds a finger offset, the flags it should give, the tile, and the sheet cell the
    // tile is cut from. The centre uses cell 0,0; the eight directions run clockwise from up,
    // starting at cell 1,0. For example 15,-35 passes both limits (15 > 10, 35 > 30), so it is
    // up-right, cell 1,1.
    struct Case {
        double dx, dy;
        bool up, right, down, left;
        int tile, row, col;
    } cases[] = {
        {15, -20, false, true, false, false, GamePad::RIGHT, 1, 2},  // 20 up is below the 0.3 threshold
        {15, -35, true, true, false, false, GamePad::UP_RIGHT, 1, 1},
        {5, 0, false, false, false, false, GamePad::CENTER, 0, 0},
        {0, -35, true, false, false, false, GamePad::UP, 1, 0},
        {15, 35, false, true, true, false, GamePad::DOWN_RIGHT, 1, 3},
        {0, 35, false, false, true, false, GamePad::DOWN, 2, 0},
        {-15, 35, false, false, true, true, GamePad::DOWN_LEFT, 2, 1},
        {-15, 0, false, false, false, true, GamePad::LEFT, 2, 2},
        {-15, -35, true, false, false, true, GamePad::UP_LEFT, 2, 3},
        {10, -30, false, false, false, false, GamePad::CENTER, 0, 0},  // exactly on both thresholds
    };
    auto p = makePad();
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at " << c.dx << ", " << c.dy);
        begin(id, CX + c.dx, CY + c.dy);
        expectFlags(*p, c.up, c.right, c.down, c.left);
        EXPECT_EQ(p->shownTile(), c.tile);
        EXPECT_EQ(shownColour(*p), cellColour(c.row, c.col));
        // Lifting the finger brings the pad back to rest, so no case inherits a direction from the
        // one before.
        end(id, CX + c.dx, CY + c.dy);
        ++id;
    }
}

// The same offset as the first row of the table above, but with limits of 10 on both axes: 20 up
// now counts, and the result is up-right instead of right.
TEST_F(PadTest, OwnThresholdsStartAtOneTenth) {
    auto p = makePad(false);
    begin(1, CX + 15, CY - 20);
    expectFlags(*p, true, true, false, false);
    EXPECT_EQ(p->shownTile(), GamePad::UP_RIGHT);
}

TEST_F(PadTest, FingerSlidingOffKeepsSteeringUntilLiftedAnywhere) {
    auto p = makePad();
    begin(7, CX + 20, CY);
    // The 5 units down stay under the vertical limit of 30, so only left is set.
    move(7, CX - 250, CY + 5);  // far beyond the sensor
    expectFlags(*p, false, false, false, true);
    move(7, CX + 20, CY + 300);
    expectFlags(*p, false, true, true, false);
    // The lift happens far from the pad and must still release it, or the hero would go on walking
    // with no finger down.
    end(7, 590, 10);
    expectFlags(*p, false, false, false, false);
    EXPECT_EQ(p->shownTile(), GamePad::CENTER);
    EXPECT_EQ(shownColour(*p), cellColour(0, 0));
    EXPECT_EQ(p->touchId, JoyStick::NO_TOUCH);
    EXPECT_FALSE(p->touched());
    move(7, CX + 40, CY);  // the lifted finger no longer counts
    expectFlags(*p, false, false, false, false);
}

TEST_F(PadTest, SecondFingerOnTheSensorTakesOverAndTheFirstIsIgnored) {
    auto p = makePad();
    begin(1, CX + 30, CY);
    begin(2, CX - 30, CY);
    expectFlags(*p, false, false, false, true);
    // Finger 1 lost the pad when finger 2 went down. Neither its move nor its lift may change the
    // flags or free the pad from finger 2.
    move(1, CX, CY - 40);
    end(1, CX, CY - 40);
    expectFlags(*p, false, false, false, true);
    EXPECT_EQ(p->touchId, 2);
    move(2, CX, CY + 40);
    expectFlags(*p, false, false, true, false);
    end(2, CX, CY + 40);
    expectFlags(*p, false, false, false, false);
}

TEST_F(PadTest, TouchMustBeginInsideTheSensorCircle) {
    auto p = makePad();
    move(1, CX + 30, CY);  // a move before any begin
    expectFlags(*p, false, false, false, false);
    // The sensor reaches 1.7 pad radii: 85 units.
    begin(2, CX + 60, CY + 60);  // 84.9 away
    EXPECT_TRUE(p->isRight());
    end(2, CX, CY);
    begin(3, CX + 61, CY + 61);  // 86.3 away
    expectFlags(*p, false, false, false, false);
    // This finger went down outside the circle, so sliding it in does not make the pad follow it;
    // only a begin inside does.
    move(3, CX + 30, CY);
    expectFlags(*p, false, false, false, false);
}

TEST_F(PadTest, FingerPositionIsTakenRelativeToAScrolledOwner) {
    // The level scrolls by moving itself; the camera moves the pad the other way.
    auto level = std::make_shared<rt::Sprite>();
    stage().addChild(level);
    auto p = std::make_shared<GamePad>();
    p->touchInput = true;
    level->addChild(p);
    p->setTrigger(0.3, 0.1, 0.3, 0.1);
    level->x = -1000;
    level->y = -200;
    // Level offset and pad position cancel out: the pad shows at 70, 280 in the window. The finger
    // at 85, 245 is then 15 right and 35 up of it, giving up-right.
    p->x = 1000 + 70;
    p->y = 200 + 280;
    begin(1, 70 + 15, 280 - 35);
    expectFlags(*p, true, true, false, false);
    move(1, 70 + 15, 280 - 20);
    expectFlags(*p, false, true, false, false);
}

TEST_F(PadTest, JoystickKnobLeansAndDiagonalsUseSevenTenths) {
    auto j = std::make_shared<JoyStick>();
    j->touchInput = true;
    stage().addChild(j);
    j->x = CX;
    j->y = CY;
    ASSERT_TRUE(j->btn->visible);
    // The knob moves 20 units along one axis. On a diagonal each axis gets 0.707 x 20 = 14.14, so
    // the lean is about as long as a straight one.
    const double shift = 0.2 * 100;
    struct Case {
        double dx, dy, kx, ky;
    } cases[] = {
        {40, 0, shift, 0},
        {0, -40, 0, -shift},
        {40, -40, 0.707 * shift, -0.707 * shift},
        {-40, 40, -0.707 * shift, 0.707 * shift},
        {10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at " << c.dx << ", " << c.dy);
        begin(1, CX + c.dx, CY + c.dy);
        EXPECT_NEAR(j->btn->x, c.kx, 1e-9);
        EXPECT_NEAR(j->btn->y, c.ky, 1e-9);
        end(1, CX, CY);
        // Once the finger lifts, the knob is exactly back in the middle, hence no tolerance here.
        EXPECT_EQ(j->btn->x, 0);
        EXPECT_EQ(j->btn->y, 0);
    }
}

TEST_F(PadTest, GamePadHidesItsKnobAndMeasuresLikeItsPicture) {
    auto p = makePad();
    EXPECT_FALSE(p->btn->visible);
    EXPECT_DOUBLE_EQ(p->getWidth(), 100);
    EXPECT_DOUBLE_EQ(p->getHeight(), 100);
    // The invisible sensor (radius 85) does not make the control look bigger than its picture.
    EXPECT_DOUBLE_EQ(p->width(), 100);
    // The pad's position is its middle, so the picture's corner lies half its width, 50 units, up
    // and to the left.
    rt::Rect b = p->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x, CX - 50);
    EXPECT_DOUBLE_EQ(b.y, CY - 50);
}

TEST_F(PadTest, ScaledPadMeasuresThresholdsAndSensorOnItsDisplayedWidth) {
    stage().screenDPI = 240;  // x 1.5
    auto p = makePad();
    EXPECT_DOUBLE_EQ(p->getWidth(), 150);
    // 14 is under the scaled limit of 15 but would pass the unscaled 10, so this fails if the
    // threshold ignores the scale.
    begin(1, CX + 14, CY);  // 0.1 x 150 = 15
    expectFlags(*p, false, false, false, false);
    move(1, CX + 16, CY);
    EXPECT_TRUE(p->isRight());
    end(1, CX, CY);
    // 127 and 128 both pass the direction limit easily; only the sensor's edge at 127.5 separates
    // them.
    begin(2, CX + 127, CY);  // sensor 1.7 x 75 = 127.5
    EXPECT_TRUE(p->isRight());
    end(2, CX, CY);
    begin(3, CX + 128, CY);
    EXPECT_FALSE(p->isRight());
}

TEST_F(PadTest, DesktopPadFollowsTheMouseWhilePressed) {
    GameValues::touchInput = false;
    auto p = makePad();
    using T = rt::Stage::InputType;
    begin(1, CX + 30, CY);  // touches are not followed on the desktop
    EXPECT_FALSE(p->isRight());
    end(1, CX + 30, CY);
    mouse(T::PointerMove, CX + 30, CY);  // moves count only while pressed
    EXPECT_FALSE(p->isRight());
    mouse(T::PointerDown, CX + 30, CY);
    EXPECT_TRUE(p->isRight());
    // Like a finger, the held mouse steers from beyond the sensor, and the release below counts
    // wherever it happens.
    mouse(T::PointerMove, CX + 400, CY - 300);
    expectFlags(*p, true, true, false, false);
    mouse(T::PointerUp, 5, 5);
    expectFlags(*p, false, false, false, false);
    EXPECT_EQ(p->shownTile(), GamePad::CENTER);
}
