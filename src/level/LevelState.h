#pragma once
// A level's part of the state dump: mode, view, hero, door and every collection with each
// member's class and position (the harness compares and hashes these). The level owns one.
#include <nlohmann/json_fwd.hpp>

class MainGame;

class LevelState {
public:
    explicit LevelState(const MainGame& level) : level_(level) {}
    LevelState(const LevelState&) = delete;
    LevelState& operator=(const LevelState&) = delete;

    void dump(nlohmann::json& out) const;

private:
    const MainGame& level_;
};
