// An idle frame (nothing moves, nothing new) must not touch the heap: the frame loop, enterFrame
// walk, scheduler and tweens reuse their buffers.
#include <atomic>
#include <cstdlib>
#include <new>

#include <cmath>

#include "game/backgrounds/Floor3D.h"
#include "runtime/Sprite.h"
#include "runtime/Timer.h"
#include "support/RuntimeFixture.h"

// The replacement pair below is malloc/free based on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer brings its own allocator; counting is done in the plain build.
#define TEZRIN_COUNT_ALLOCATIONS 0
#else
#define TEZRIN_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#if TEZRIN_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

class IdleFrameTest : public RuntimeTest {};

TEST_F(IdleFrameTest, IdleFramesAllocateNothing) {
    if (!TEZRIN_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    // A typical resting scene: listeners on enterFrame, a running repeating timer, nested sprites.
    std::vector<std::shared_ptr<rt::Sprite>> keep;
    int ticks = 0, frames = 0;
    for (int i = 0; i < 50; ++i) {
        auto s = std::make_shared<rt::Sprite>();
        s->graphics.beginFill(0xFF);
        s->graphics.drawRect(0, 0, 10, 10);
        s->on(rt::ev::ENTER_FRAME, [&frames](rt::Event&) { ++frames; });
        stage().addChild(s);
        keep.push_back(s);
    }
    rt::Timer t(1000, 0);
    t.on(rt::ev::TIMER, [&](rt::Event&) { ++ticks; });
    t.start();
    for (int i = 0; i < 10; ++i) R().frame();  // warm-up: buffers reach their size
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 30; ++i) R().frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(frames, 50 * 40);
}

namespace {
class TestFloor : public Floor3D {
public:
    TestFloor() : Floor3D(3000) { makeStrip(-60); }
};
}  // namespace

// A level's tipped floor is re-projected every frame the camera moves: once its grid has been as
// wide as it gets, scrolling must not touch the heap.
TEST_F(IdleFrameTest, ReprojectingTheFloorAllocatesNothing) {
    if (!TEZRIN_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    TestFloor floor;
    for (double x = 0; x > -3000; x -= 7) floor.project(x, 300);  // warm-up over the whole level
    g_allocations = 0;
    g_counting = true;
    for (double x = 0; x > -3000; x -= 13) floor.project(x, 300 + std::fmod(-x, 40));
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_FALSE(floor.mesh->vertices.empty());
}
