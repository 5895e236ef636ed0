/*
 * Writes the level's name into its state dump under "name".
 */
#include <nlohmann/json.hpp>

#include "level/LevelClass.h"

void LevelBase::dumpState(nlohmann::json& out) const { out["name"] = levelName(); }
