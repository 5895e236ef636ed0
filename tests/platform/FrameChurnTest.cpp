// A level drawn frame after frame must not map fresh memory each frame. SDL's software renderer
// once blended every coloured triangle through a scratch surface the size of its bounds: two
// window-sized ones a frame for a backdrop's rectangle, each mapped, cleared and unmapped again,
// a third of the frame's time in the kernel. Fresh pages show as page faults, which the kernel
// counts for us.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "controller/TezrinGame.h"
#include "game/World.h"
#include "level/MainGame.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/DataPaths.h"
#include "runtime/Runtime.h"
#include "screen/GameMap.h"
#include "screen/Intro.h"
#include "support/RealGameFixture.h"

// The address sanitizer's allocator maps memory of its own: the count is taken in the plain build.
#if !defined(__SANITIZE_ADDRESS__)
namespace {

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

class FrameChurnTest : public RealGameTest {
protected:
    FrameChurnTest() : RealGameTest("churn") {}
    // One frame as the window runs it: the game, then its picture.
    void frame() {
        rt::Runtime::get().frame();
        platform->render();
    }
};

}  // namespace

TEST_F(FrameChurnTest, WalkingThroughDesertMapsNoMemoryFrameByFrame) {
    game = TezrinGame::create();
    rt::Runtime::get().stage().addChild(game);
    int desert = -1;
    for (std::size_t i = 0; i < game->levels().size(); ++i)
        if (game->levels()[i].levelName == "Desert") desert = int(i);
    ASSERT_GE(desert, 0);
    for (int i = 0; i < 600 && !game->intro(); ++i) frame();
    ASSERT_NE(game->intro(), nullptr);
    game->intro()->showGameMap();
    for (int i = 0; i < 120; ++i) frame();
    game->intro()->setStage(desert);
    game->intro()->gameMap->kDown(0);
    for (int i = 0; i < 600 && !game->level(); ++i) frame();
    auto* play = dynamic_cast<MainGame*>(game->level());
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 400; ++i) frame();  // the door opens, the hero comes out
    ASSERT_NE(play->getHero(), nullptr);
    // Walking right: the camera scrolls, and the first help sign's note opens over a translucent
    // cover on the way.
    rt::Runtime::get().stage().queueKey(rt::key::RIGHT, true);
    for (int i = 0; i < 60; ++i) frame();  // warm-up: buffers reach their size
    int noteFrames = 0;
    const long before = minorFaults();
    for (int i = 0; i < 600; ++i) {
        frame();
        noteFrames += World::mode == World::HELP;
    }
    const long faults = minorFaults() - before;
    EXPECT_GT(noteFrames, 100) << "the note was open for part of the run";
    // A window-sized surface is 206 pages: the scratch surfaces made 451,766 faults here. What is
    // left comes from tiles of the pictures uploaded as they scroll into view (420 when written).
    EXPECT_LT(faults, 2000) << "minor page faults over 600 drawn frames";
}
#endif
