#include "game/misc/StartGame.h"

#include "data/GameValues.h"
#include "data/LevelNames.h"
#include "kit/TextHelper.h"
#include "kit/game/GameSprite.h"
#include "runtime/Runtime.h"

StartGame::StartGame(std::string levelName, double mapWidth, double mapHeight, std::function<void()> onComplete,
                     int numCoins)
    : levelName_(std::move(levelName)), onComplete_(std::move(onComplete)), numCoins_(numCoins) {
    cover_ = std::make_shared<rt::Shape>();
    cover_->graphics.beginFill(0x000000);
    cover_->graphics.drawRect(0, 0, mapWidth, mapHeight);
    cover_->graphics.endFill();
    label_ = "you need " + std::to_string(numCoins_) + " coins to complete this level";
}

void StartGame::run() {
    if (!cover_->parent()) addChildAt(cover_, 0);
    // Adverts are off in this build, so the screen shows at once.
    showContent();
}

void StartGame::showContent() {
    const double W = GameValues::gameWidth;
    holder_ = std::make_shared<rt::Sprite>();
    holder_->alpha = 0;
    // Name, picture and label one under the other, each clear of the next.
    auto title = TextHelper::createLabel(levelName_, TITLE_SIZE, 0xFFFFFF, "_CMONNEAR", true);
    title->x = (W - title->boxWidth()) / 2;
    title->y = PICTURE_TOP - GAP - title->boxHeight();
    holder_->addChild(title);
    auto& assets = rt::Runtime::get().assets();
    // The sheet holds one picture a level, in the order of play.
    const int row = levelIndex(levelName_);
    if (row >= 0 && assets.hasBitmap(PICTURES)) {
        // Sheet sprites stand on their origin: the middle of the picture's bottom edge.
        auto pic = std::make_shared<GameSprite>(assets.bitmap(PICTURES), 100, 100);
        pic->gotoFrame(row + 1);
        pic->x = W / 2;
        pic->y = PICTURE_TOP + 100;
        holder_->addChild(pic);
    }
    auto need = TextHelper::createLabel(label_, 14, 0xFFFFFF, "_arabolic", true);
    need->x = (W - need->boxWidth()) / 2;
    need->y = PICTURE_TOP + 100 + GAP;
    holder_->addChild(need);
    addChild(holder_);

    auto& tw = rt::Runtime::get().tweens();
    tw.to(holder_, 0.4, {{rt::Prop::Alpha, 1}});
    rt::TweenOptions out;
    out.delay = 2;
    tw.to(holder_, 0.7, {{rt::Prop::Alpha, 0}}, out);
    rt::TweenOptions lift;
    lift.delay = 2.2;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    lift.onComplete = [self, this] {
        if (self.lock()) finish();
    };
    tw.to(cover_, 1, {{rt::Prop::Alpha, 0}}, lift);
}

void StartGame::finish() {
    if (done_) return;
    done_ = true;
    auto keep = shared_from_this();
    if (parent()) parent()->removeChild(this);
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (cb) cb();
}
