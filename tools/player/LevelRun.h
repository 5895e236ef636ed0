#pragma once
// One level played by the Player from its start screen until it is completed, the lives are gone,
// the player gave up too often or the frames ran out; and what happened, as the game counts it:
// how far the hero got, his coins against the key's, whether he caught the key and the lamp, and
// how each life ended (what hurt him last, or where he was stuck).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct LifeEnd {
    std::string how;  // "fire", a goblin's kind, a shot's kind ("Knife"), "fall", "stall", "frames ran out"
    double x = 0, y = 0;
    long long frame = 0;
    int coins = 0;
};

struct LevelResult {
    std::string level;
    std::uint64_t seed = 1;
    long long frames = 0;
    double width = 0, startX = 0, furthestX = 0;
    int bestCoins = 0, coinsNeeded = 0;
    bool key = false, lamp = false, completed = false;
    std::vector<LifeEnd> ends;
    std::string error;  // the level could not be played at all
};

struct LevelRunSettings {
    std::string assetDir, level;
    std::uint64_t seed = 1;
    long long maxFrames = 72000;
    int maxStalls = 3;  // stuck this often, a person leaves the level alone
    std::string scriptPath;  // the inputs played are written here when given
};

LevelResult playLevel(const LevelRunSettings& s);

nlohmann::json toJson(const LevelResult& r);
LevelResult fromJson(const nlohmann::json& j);
// The report: a table of the levels, then one of the lives.
std::string markdown(const std::vector<LevelResult>& results);
