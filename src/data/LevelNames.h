#pragma once
// The names of the game's levels in the order of play. They come from the levels' tables
// (assets/levels/placement-tables.json), which the build turns into the list below; everything
// that names the levels (options, scripts, the map, the start screen) takes them from here.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view LEVEL_NAMES[] = {
#include "data/LevelNames.inc"
};
inline constexpr int LEVEL_COUNT = int(std::size(LEVEL_NAMES));

// A level's place in the order of play from 0; -1 for a name that is no level's.
constexpr int levelIndex(std::string_view name) {
    for (int i = 0; i < LEVEL_COUNT; ++i)
        if (LEVEL_NAMES[i] == name) return i;
    return -1;
}

inline std::vector<std::string> levelNames() { return {std::begin(LEVEL_NAMES), std::end(LEVEL_NAMES)}; }

// "Desert, City, Forest or Castle": the names for a message or a help text.
inline std::string levelNamesText(const char* last = " or ") {
    std::string out;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (i > 0) out += i == LEVEL_COUNT - 1 ? last : ", ";
        out += LEVEL_NAMES[i];
    }
    return out;
}
