#pragma once
// One entry of the controller's ordered list of levels: the level's name and how to make an
// attempt at it. The controller gives itself to every level it creates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/Sprite.h"

// What a level needs of the controller that runs it; the controller implements this, so the level
// engine never names it.
class LevelHost {
public:
    virtual ~LevelHost() = default;
    // The controller's menu music, which plays while a level is paused.
    virtual void playBgSound() = 0;
    virtual void stopBgSound() = 0;
};

// What the controller needs of a running level.
class LevelBase : public rt::Sprite {
public:
    virtual const std::string& levelName() const = 0;
    // Fills the level's part of a state dump (name, mode, state, hero, collections...).
    virtual void dumpState(nlohmann::json& out) const;
};

struct LevelClass {
    std::string levelName;
    std::function<std::shared_ptr<LevelBase>(LevelHost&)> create;
};

// [Desert, City, Forest, Castle], in this order.
std::vector<LevelClass> gameLevels();
