/*
 * Adds the name reported by levelName() to a state dump.
 */
#include <nlohmann/json.hpp>

#include "LevelClass.h"

void LevelBase::dumpState(nlohmann::json& out) const { out["name"] = levelName(); }
