#pragma once
// What the level tests read of a level as the build made it: the tables' file and the collision
// mask the game loads.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/BitmapData.h"

namespace builtlevel {
// assets/levels/placement-tables.json, read once.
const nlohmann::json& tables();
// The built mask as the game loads it: solid where the PNG is not fully transparent. None, with
// the reason in `error`, when the picture is missing or cannot be read.
std::shared_ptr<rt::BitmapData> loadMask(const std::string& level, std::string& error);
}  // namespace builtlevel
