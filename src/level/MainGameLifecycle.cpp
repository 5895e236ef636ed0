// MainGame's lifecycle steps: each forwards to the level's LevelLifecycle.
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"

// All six forwards dereference lifecycle_ without a test, so it has to be set before the first of
// them is called and stay set while the level takes input.
void MainGame::pauseGame() { lifecycle_->pauseGame(); }
void MainGame::resumeGame() { lifecycle_->resumeGame(); }
void MainGame::showHelp(const std::string& title, const std::string& content) { lifecycle_->showHelp(title, content); }
void MainGame::removeHelp() { lifecycle_->removeHelp(); }
void MainGame::backToMain() { lifecycle_->backToMain(); }
void MainGame::backToMainConfirm(bool yes) { lifecycle_->backToMainConfirm(yes); }

