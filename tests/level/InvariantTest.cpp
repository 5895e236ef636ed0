// The engine's stated invariants: a broken one stops the program with its message, file and line
// where asserts are on, and costs nothing (its condition is never evaluated) where they are off.
#include <gtest/gtest.h>

#include <memory>

#include "kit/game/GameSprite.h"
#include "kit/game/WorldList.h"
#include "runtime/Assert.h"

// Whether the game itself was built with its invariants checked (Debug and sanitizer builds): the
// tests of the game's own invariants exist only there, so other builds report no skipped tests.
#if TZ_ASSERTS_ON
#define GAME_CHECKS_INVARIANTS 1
#else
#define GAME_CHECKS_INVARIANTS 0
#endif

namespace {
void useThreadsafeDeathTests() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
}  // namespace

// The macro as the checked builds have it, whatever this build is.
#undef TEZRIN_ASSERTS
#define TEZRIN_ASSERTS 1
#include "runtime/Assert.h"

namespace {
int checkedCalls = 0;
bool checkedFalse() {
    ++checkedCalls;
    return false;
}
bool checkedTrue() {
    ++checkedCalls;
    return true;
}
void brokenInvariant() { TZ_ASSERT(checkedFalse(), "the door stands inside the world"); }
void keptInvariant() { TZ_ASSERT(checkedTrue(), "the door stands inside the world"); }
constexpr int kBrokenLine = __LINE__ - 2;
}  // namespace

TEST(Invariant, ABrokenOneAbortsWithItsMessageFileAndLine) {
    useThreadsafeDeathTests();
    const std::string where = std::string("InvariantTest\\.cpp:") + std::to_string(kBrokenLine);
    EXPECT_DEATH(brokenInvariant(), where + ": invariant broken: the door stands inside the world \\(checkedFalse\\(\\)\\)");
}

TEST(Invariant, AKeptOneIsEvaluatedOnceAndLetsThingsGoOn) {
    checkedCalls = 0;
    keptInvariant();
    EXPECT_EQ(checkedCalls, 1);
}

// The macro as the release build has it.
#undef TEZRIN_ASSERTS
#define TEZRIN_ASSERTS 0
#include "runtime/Assert.h"

namespace {
void uncheckedInvariant() { TZ_ASSERT(checkedFalse(), "never looked at"); }
}  // namespace

TEST(Invariant, OffItsConditionIsNeverEvaluated) {
    checkedCalls = 0;
    uncheckedInvariant();
    EXPECT_EQ(checkedCalls, 0);
}

// The game's own invariants, where the game checks them.
#if GAME_CHECKS_INVARIANTS
TEST(Invariant, AListIsNotSweptWhileAPassWalksIt) {
    useThreadsafeDeathTests();
    bool inPasses = true;
    WorldList<GameSprite> list(&inPasses);
    auto s = std::make_shared<GameSprite>();
    list.push_back(s);
    list.take(s.get());
    EXPECT_DEATH(list.sweep(), "never while a pass walks it");
    inPasses = false;
    list.sweep();
    EXPECT_TRUE(list.empty());
}

TEST(Invariant, AnObjectIsHeldByOneListAtATime) {
    useThreadsafeDeathTests();
    WorldList<GameSprite> a, b;
    auto s = std::make_shared<GameSprite>();
    a.push_back(s);
    EXPECT_DEATH(b.push_back(s), "held by one collection at a time");
}
#endif
