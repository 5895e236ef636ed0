#include "screen/GameOver.h"

#include "TezrinGame.h"
#include "data/GameData.h"
#include "kit/TextHelper.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "screen/MButton.h"

std::shared_ptr<GameOver> GameOver::make(TezrinGame&) {
    auto g = std::make_shared<GameOver>();
    g->addChild(std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap("gameover_background")));
    auto total = TextHelper::createLabel("Total score: " + std::to_string(GameData::retrieve("totalScore")), 22, 0xFFFFFF,
                                         "_arabolic", true);
    total->x = (TezrinGame::gameWidth - total->boxWidth()) / 2;
    total->y = 150;
    g->addChild(total);
    auto back = MButton::make("Back to main screen", 0xFFFFFF, 14);
    back->x = 300;
    back->y = 260;
    g->addChild(back);
    back->on(rt::ev::CLICK, [b = back.get()](rt::Event&) { b->dispatch(TezrinGame::GAME_OVER_MAIN_MENU, true); });
    return g;
}
