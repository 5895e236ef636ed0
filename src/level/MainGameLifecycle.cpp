// MainGame's lifecycle steps: each forwards to the level's LevelLifecycle.
#include "game/Panel.h"
#include "game/item/GameItem.h"
#include "level/LevelLifecycle.h"
#include "level/LevelPickups.h"
#include "level/MainGame.h"
#include "level/TouchControls.h"

void MainGame::pauseGame() { lifecycle_->pauseGame(); }
void MainGame::resumeGame() { lifecycle_->resumeGame(); }
void MainGame::showHelp(const std::string& title, const std::string& content) { lifecycle_->showHelp(title, content); }
void MainGame::removeHelp() { lifecycle_->removeHelp(); }
void MainGame::presentKey() {
    lifecycle_->presentKey();
    LevelPickups::showingKey(*this);
}
void MainGame::keyPresented() { lifecycle_->keyPresented(); }
void MainGame::backToMain() { lifecycle_->backToMain(); }
void MainGame::backToMainConfirm(bool yes) { lifecycle_->backToMainConfirm(yes); }

void MainGame::panelTakes(const std::shared_ptr<GameItem>& item) {
    Panel* p = getPanel();
    if (!p || !item) return;
    const auto role = item->role();
    if (role == GameItem::Role::Coin) {
        p->addCoin(item);
    } else if (role == GameItem::Role::ExitKey || role == GameItem::Role::Lamp) {
        p->addItem(item);
    } else if (role == GameItem::Role::Power) {
        p->addFireBalls();
        if (controls_) controls_->showButton(TouchControls::Button::A, true);
    }
}
