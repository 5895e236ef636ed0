#pragma once
// A level's part of the state dump: mode, view, hero, door and every collection with each
// member's class and position (the harness compares and hashes these).
#include <nlohmann/json_fwd.hpp>

class MainGame;

class LevelState {
public:
    static void dump(const MainGame& level, nlohmann::json& out);
};
