// The camera: whole-unit scrolling that holds the hero at the window's middle, the world's sides,
// and the panel and controls that stay still in the window.
#include "game/Panel.h"
#include "level/LevelCamera.h"
#include "level/LevelFixture.h"

namespace leveltest {
namespace {

struct CameraCase {
    const char* what;
    double startX, startY;  // world offset before the move
    double heroX, heroY;  // hero in world units
    double wantX, wantY;  // world offset after one move
};

class CameraMoves : public LevelTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraMoves, OffsetMovesByWholeUnitsWithinTheWorld) {
    const CameraCase& c = GetParam();
    auto& L = make(1200, 700);
    L.buildGame();
    L.x = c.startX;
    L.y = c.startY;
    L.getPanel()->x = -c.startX;
    L.getPanel()->y = -c.startY;
    L.getHero()->x = c.heroX;
    L.getHero()->y = c.heroY;
    L.camera().follow();
    EXPECT_EQ(L.x, c.wantX);
    EXPECT_EQ(L.y, c.wantY);
    // The panel is moved back by the same amount: it stays at the window's corner.
    EXPECT_EQ(L.getPanel()->x, -c.wantX);
    EXPECT_EQ(L.getPanel()->y, -c.wantY);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraMoves,
                         ::testing::Values(
                             // 450.7 is 150.7 right of the middle: the view moves 150, the hero stays 0.7 off.
                             CameraCase{"right, whole units", 0, 0, 450.7, 200, -150, 0},
                             CameraCase{"left, whole units", -500, 0, 650.2, 200, -351, 0},
                             CameraCase{"inside the band stays", -100, -50, 400.5, 250, -100, -50},
                             CameraCase{"right side of the world", -500, 0, 1150, 200, -600, 0},
                             CameraCase{"left side of the world", -100, 0, 50, 200, 0, 0},
                             CameraCase{"down below the band", 0, 0, 300, 500.9, 0, -260},
                             CameraCase{"bottom of the world", 0, -300, 300, 690, 0, -350},
                             CameraCase{"up above the band", 0, -300, 300, 390.5, 0, -251},
                             CameraCase{"top of the world", 0, -100, 300, 20, 0, 0}),
                         [](const auto& p) {
                             std::string n = p.param.what;
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(LevelTest, ControlsStayStillAndReturnHomeAtTheWorldsSides) {
    auto& L = make(1200, 700);
    L.buildGame();
    auto button = std::make_shared<rt::Shape>();
    button->graphics.beginFill(0);
    button->graphics.drawRect(0, 0, 64, 64);
    button->x = 500;
    button->y = 280;
    auto pad = std::make_shared<rt::Shape>();
    pad->graphics.beginFill(0);
    pad->graphics.drawRect(-50, -50, 100, 100);
    pad->x = 70;
    pad->y = 260;
    L.addChild(button);
    L.addChild(pad);
    L.camera().keepStill({{button, 500, 280, false}, {pad, 0, 0, true}});

    L.getHero()->x = 400;
    L.getHero()->y = 200;
    L.camera().follow();  // 100 right, no clamp
    EXPECT_EQ(button->x, 600);
    EXPECT_EQ(pad->x, 170);

    L.getHero()->x = 1190;
    L.camera().follow();  // past the right side: placed for a view whose left edge is 600
    EXPECT_EQ(L.x, -600);
    EXPECT_EQ(button->x, 500 + 600);
    EXPECT_EQ(pad->x, 600 + 50 + 20);

    L.getHero()->y = 690;
    L.camera().follow();  // past the bottom: the pad sits 20 above the window's bottom edge
    EXPECT_EQ(L.y, -350);
    EXPECT_EQ(button->y, 280 + 350);
    EXPECT_EQ(pad->y, 350 + 350 - 50 - 20);
}

TEST_F(LevelTest, NoHeroNoMove) {
    auto& L = make();
    L.x = -100;
    L.camera().follow();
    EXPECT_EQ(L.x, -100);
}

TEST_F(LevelTest, FollowMouseTakesThePointerInsteadOfTheHero) {
    auto& L = make(1200, 700);
    attach();  // the start screen, then the world is built
    L.getHero()->x = 300;
    L.getHero()->y = 200;
    stage().queuePointer(rt::Stage::InputType::PointerMove, 500, 200);
    stage().dispatchQueuedInput();
    TezrinGame::followMouse = true;
    L.camera().follow();
    EXPECT_EQ(L.x, -200);
}

TEST_F(LevelTest, DebugShiftFreesTheCameraAndArrowsPanIt) {
    auto& L = make(1200, 700);
    attach();  // the start screen, then the world is built
    L.getHero()->x = 300;
    L.getHero()->y = 200;
    L.x = L.y = 0;  // the view back at the level's corner, where the hero's place puts it
    TezrinGame::debug = true;
    stage().queueKey(16, true);
    stage().queueKey(rt::key::RIGHT, true);
    stage().queueKey(rt::key::DOWN, true);
    stage().dispatchQueuedInput();
    L.camera().follow();
    L.camera().follow();
    EXPECT_TRUE(L.camera().free());
    EXPECT_EQ(L.x, -2 * LevelCamera::FREE_CAMERA_PAN);
    EXPECT_EQ(L.y, -2 * LevelCamera::FREE_CAMERA_PAN);
    // Letting go of Shift gives the view back to the hero.
    stage().queueKey(16, false);
    stage().dispatchQueuedInput();
    L.camera().follow();
    EXPECT_FALSE(L.camera().free());
    EXPECT_EQ(L.x, 0);
}

}  // namespace
}  // namespace leveltest
