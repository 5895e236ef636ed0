/*
 * Runs the end of a level as a timed sequence: darken the world, show the title, add the coins to
 * the score, then wait for input. make() builds and starts the screen, and the end of its fade-in
 * leads to showScore(), which stores the sum and starts listening. The first accepted key or press
 * removes the listeners and runs the callback.
 */
#include "game/misc/LevelCompleted.h"

#include "data/GameData.h"
#include "data/GameValues.h"
#include "kit/Press.h"
#include "kit/TextHelper.h"
#include "kit/game/GameSprite.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

namespace {
const char kInput = 0;
// One key for all listeners of this screen, so that offAll() can drop the stage's key and press
// handlers together.
const void* const INPUT = &kInput;

std::shared_ptr<rt::TextField> label(const std::string& text, double size) {
    return TextHelper::createLabel(text, size, LevelCompleted::COLOR, "_arabolic", true);
}
// The text must be set first, since its box width decides x.
void centre(rt::TextField& t, double y) {
    t.x = (GameValues::gameWidth - t.boxWidth()) / 2;
    t.y = y;
}
}  // namespace

// Construction and start are separate because start() needs shared_from_this(), which works only
// once a shared_ptr owns the object.
std::shared_ptr<LevelCompleted> LevelCompleted::make(rt::DisplayObjectContainer& level, double mapWidth,
                                                     double mapHeight, std::function<void()> callBack) {
    auto s = std::make_shared<LevelCompleted>(level, mapWidth, mapHeight, std::move(callBack));
    s->start();
    return s;
}

LevelCompleted::LevelCompleted(rt::DisplayObjectContainer& level, double mapWidth, double mapHeight,
                               std::function<void()> callBack)
    : level_(level.weak_from_this()), callBack_(std::move(callBack)) {
    cover_ = std::make_shared<rt::Shape>();
    cover_->graphics.beginFill(0x000000);
    cover_->graphics.drawRect(0, 0, mapWidth, mapHeight);
    cover_->graphics.endFill();
    cover_->alpha = 0;
    // The cover is a child of the level, not of this screen, so it has its own alpha and does not
    // leave with the screen.
    level.addChild(cover_);
    title_ = label("Level Completed", 28);
    centre(*title_, 90);
    addChild(title_);
    hint_ = label("Tap anywhere to continue", 12);
    centre(*hint_, GameValues::gameHeight - 60);
    hint_->alpha = 0;
    addChild(hint_);
    alpha = 0;
}

LevelCompleted::~LevelCompleted() { unlisten(); }

// Both tweens wait 0.8 s. The screen is fully visible at 1.8 s, when showScore() runs, while the
// cover is still darkening until 2.8 s.
void LevelCompleted::start() {
    auto& tw = rt::Runtime::get().tweens();
    rt::TweenOptions dark;
    dark.delay = 0.8;
    tw.to(cover_, 2, {{rt::Prop::Alpha, 1}}, dark);
    rt::TweenOptions in;
    in.delay = 0.8;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    // The weak pointer is tested before the raw this is used, as the screen may be gone when the
    // tween ends.
    in.onComplete = [self, this] {
        if (self.lock()) showScore();
    };
    tw.to(shared_from_this(), 1, {{rt::Prop::Alpha, 1}}, in);
    // Nothing of the screen listens once it has left the stage.
    on(rt::ev::REMOVED_FROM_STAGE, INPUT, [this](rt::Event& e) {
        if (e.target == this) unlisten();
    });
}

// Must run only once per level: it writes the sum back to "score", so another run would add the
// coins again.
void LevelCompleted::showScore() {
    auto& tw = rt::Runtime::get().tweens();
    tw.to(title_, 1, {{rt::Prop::Y, title_->y - 40}});
    tw.to(hint_, 1, {{rt::Prop::Alpha, 1}});
    yourScore_ = label("Your score :", 20);
    centre(*yourScore_, 120);
    yourScore_->alpha = 0;
    addChild(yourScore_);
    tw.to(yourScore_, 0.5, {{rt::Prop::Alpha, 1}});

    const int score = GameData::retrieve("score"), coins = GameData::retrieve("coins");
    score_ = label(std::to_string(score) + " + ", 18);
    coins_ = label("x" + std::to_string(coins), 18);
    auto coin = std::make_shared<GameSprite>(rt::Runtime::get().assets().bitmap("coin"), 17, 16);
    coin->gotoFrame(2);
    // One line centred at y 170: the score, the coin picture 10 units after it, the coin count.
    const double coinW = 17, gap = 10;
    // With boxes of 50 for the score and 24 for the coins the line is 50 + 10 + 17 + 24 = 101
    // wide. From its left edge the coin's centre lies at 68.5 and the count starts at 77, ending
    // exactly at 101.
    const double width = score_->boxWidth() + gap + coinW + coins_->boxWidth();
    score_->x = (GameValues::gameWidth - width) / 2;
    score_->y = 170;
    coin->x = score_->x + score_->boxWidth() + gap + coinW / 2;
    coin->y = 170 + score_->boxHeight() / 2 + 8;
    coins_->x = coin->x + coinW / 2;
    coins_->y = 170;
    rt::TweenOptions later;
    later.delay = 0.5;
    // Hidden before they are attached, so that nothing shows during the half-second delay of their
    // tweens.
    for (rt::DisplayObject* part :
         {static_cast<rt::DisplayObject*>(score_.get()), static_cast<rt::DisplayObject*>(coin.get()),
          static_cast<rt::DisplayObject*>(coins_.get())})
        part->alpha = 0;
    addChild(score_);
    addChild(coin);
    addChild(coins_);
    tw.to(score_, 0.5, {{rt::Prop::Alpha, 1}}, later);
    tw.to(coin, 0.5, {{rt::Prop::Alpha, 1}}, later);
    tw.to(coins_, 0.5, {{rt::Prop::Alpha, 1}}, later);

    // 7 coins and a score of 120 give 190. It is stored at once, so continuing before the total
    // has faded in loses nothing.
    const int sum = coins * POINTS_PER_COIN + score;
    GameData::store("score", sum);
    total_ = label(std::to_string(sum), 22);
    total_->setHtmlText("<u>" + std::to_string(sum) + "</u>");
    // Centred only after the underlined text has replaced the plain one.
    centre(*total_, 230);
    total_->alpha = 0;
    addChild(total_);
    rt::TweenOptions last;
    last.delay = 1.5;
    tw.to(total_, 0.5, {{rt::Prop::Alpha, 1}}, last);
    // Input counts from here on, although the total starts to appear only 1.5 s later.
    listen();
}

void LevelCompleted::listen() {
    auto stage = rt::Runtime::get().stagePtr();
    if (!stage) return;
    waiting_ = true;
    stage->on(rt::ev::KEY_DOWN, INPUT, [this](rt::Event& e) {
        auto* k = dynamic_cast<rt::KeyboardEvent*>(&e);
        // Back (Escape on the desktop) does not continue and goes no further.
        if (k && (k->keyCode == rt::key::BACK || k->keyCode == rt::key::ESCAPE)) {
            // Keeps the key from the stage's remaining listeners.
            e.stopImmediatePropagation();
            return;
        }
        proceed();
    });
    stage->on(press::downEvent(), INPUT, [this](rt::Event&) { proceed(); });
}

void LevelCompleted::unlisten() {
    // waiting_ tells whether the stage listeners are in place, so repeated calls, such as one from
    // proceed() and one from the destructor, do no harm.
    if (!waiting_) return;
    waiting_ = false;
    auto* stage = rt::Runtime::get().stagePtr().get();
    if (!stage) return;
    stage->offAll(INPUT);
}

void LevelCompleted::proceed() {
    // A key and a press may both arrive; only the first continues.
    if (done_) return;
    done_ = true;
    unlisten();
    level_.reset();
    // Moved to a local first: the callback may release this screen, and with it callBack_, so no
    // member is used after the call.
    auto cb = std::move(callBack_);
    callBack_ = nullptr;
    if (cb) cb();
}

// For a score of 120 and 7 coins this gives "120 + (coin)x7"; before showScore() it is empty.
std::string LevelCompleted::scoreLine() const {
    if (!score_ || !coins_) return "";
    return score_->text() + "(coin)" + coins_->text();
}

std::string LevelCompleted::totalText() const { return total_ ? total_->text() : ""; }
