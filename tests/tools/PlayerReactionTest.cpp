// The simple player acts on what the screen showed a reaction time ago, never on the newest frame:
// a goblin that comes into view is thrown at 10 frames later at the earliest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Player.h"

namespace {
constexpr double GROUND = 300;
constexpr long long APPEARS = 100;
constexpr long long REACTION = 10;  // the least a person needs
constexpr long long LATEST = REACTION + 14;  // the most it may take, its own decision steps included

Sight standing(long long frame, bool goblin) {
    Sight s;
    s.frame = frame;
    s.screen = "level";
    s.state = "playing";
    s.controls = true;
    s.view = {200, 0, 600, 350};
    s.mapWidth = 4000;
    s.mapHeight = 400;
    s.coinsNeeded = 50;
    s.hero = true;
    s.x = 500;
    s.y = GROUND;
    s.heroBox = {488, GROUND - 62, 24, 62};
    s.facing = 1;
    s.health = 5;
    s.fireBalls = 0;
    if (goblin) s.goblins.push_back({"GreenGoblin", {640, GROUND - 50, 30, 50}, true});
    return s;
}

bool throws(const std::vector<std::string>& commands) {
    for (const auto& c : commands)
        if (c == "tap X" || c == "tap C") return true;
    return false;
}
}  // namespace

TEST(PlayerReaction, ThrowsAtAGoblinOnlyAReactionTimeAfterItCameIntoView) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u}) {
        Player player(seed);
        auto ground = [](double, double y) { return y >= GROUND; };
        long long firstThrow = -1;
        for (long long f = 0; f < APPEARS + 60 && firstThrow < 0; ++f)
            if (throws(player.act(standing(f, f >= APPEARS), ground))) firstThrow = f;
        ASSERT_GE(firstThrow, 0) << "seed " << seed << ": a goblin in reach was never thrown at";
        EXPECT_GE(firstThrow, APPEARS + REACTION) << "seed " << seed;
        EXPECT_LE(firstThrow, APPEARS + LATEST) << "seed " << seed;
    }
}
