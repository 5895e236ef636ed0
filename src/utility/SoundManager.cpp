#include "utility/SoundManager.h"

#include "data/GameValues.h"

// For example, x = 150 gives 150 / 600 * 2 - 1 = -0.5.
SoundSetting SoundManager::getPan(double x) { return {1, x / GameValues::gameWidth * 2 - 1}; }
