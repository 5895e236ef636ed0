#include "utility/SoundManager.h"

#include "TezrinGame.h"

SoundSetting SoundManager::getPan(double x) { return {1, x / TezrinGame::gameWidth * 2 - 1}; }
