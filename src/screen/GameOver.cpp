/*
 * Builds the end-of-game screen, fades its parts in one after another and turns the first press
 * into one dispatched event. make() constructs the object and then runs build(), which creates the
 * parts and starts the tweens. The button and the focus's back action both end in pressed(), where
 * done_ lets just the first call through.
 */
#include "screen/GameOver.h"

#include <climits>

#include "data/GameData.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "kit/ui/MButton.h"
#include "kit/Press.h"
#include "screen/ScreenFlow.h"

GameOver::GameOver() : focus_(*this) {}

GameOver::~GameOver() {
    // The key listener is registered on the stage under this object, so it has to go before the
    // object does.
    rt::Runtime::get().stage().offAll(this);
    if (music_) music_->stop();
}

std::shared_ptr<GameOver> GameOver::make() {
    auto g = std::make_shared<GameOver>();
    g->build();
    return g;
}

std::shared_ptr<rt::TextField> GameOver::label(const std::string& text, double size) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_arabolic";
    f.size = size;
    f.color = 0xFFFFFF;
    t->setDefaultTextFormat(f);
    t->setAutoSize(rt::AutoSize::Left);
    t->selectable = false;
    t->embedFonts = true;
    t->mouseEnabled = false;
    t->setHtmlText(text);
    // Centring needs the measured width, so it follows the text: a box 200 wide in a width of 600
    // lands at 200.
    t->x = (ScreenFlow::gameWidth - t->boxWidth()) / 2;
    t->alpha = 0;
    addChild(t);
    return t;
}

void GameOver::build() {
    auto& rtm = rt::Runtime::get();
    auto& tw = rtm.tweens();
    addChild(std::make_shared<rt::Bitmap>(rtm.assets().bitmap("gameover_background")));
    music_ = rtm.sound().play(MUSIC, 0, INT_MAX, 0);
    if (music_) {
        music_->setVolume(0);
        tw.to(music_, 2, {{rt::Prop::Volume, 1}});
    }
    title_ = label("Game Over", 34);
    title_->y = 100;
    rt::TweenOptions t1;
    t1.delay = 1;
    tw.to(title_, 1, {{rt::Prop::Alpha, 1}}, t1);
    score_ = label("Your score : " + std::to_string(GameData::retrieve("totalScore")), 20);
    score_->y = 120;
    rt::TweenOptions t2;
    t2.delay = 2;
    tw.to(score_, 1, {{rt::Prop::Y, 150}, {rt::Prop::Alpha, 1}}, t2);
    button_ = MButton::make("Back to main screen", 0xFFFFFF, 14);
    button_->x = 300;
    button_->y = 240;
    button_->alpha = 0;
    addChild(button_);
    rt::TweenOptions t3;
    t3.delay = 2.5;
    tw.to(button_, 1, {{rt::Prop::Alpha, 1}}, t3);
    button_->on(press::downEvent(), this, [this](rt::Event& e) { pressed(e); });
    focus_.setButtons({button_});
    focus_.onBack = [this] {
        // The back action brings no event of its own, so one is made to share pressed() with the
        // button.
        rt::Event e(press::downEvent());
        pressed(e);
    };
    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event& e) {
        if (e.target != this) return;
        rt::Runtime::get().stage().on(rt::ev::KEY_DOWN, this, [](rt::Event& k) {
            if (!ScreenFlow::touchInput) MenuFocus::route(static_cast<rt::KeyboardEvent&>(k).keyCode);
        });
    });
    on(rt::ev::REMOVED_FROM_STAGE, this, [this](rt::Event& e) {
        if (e.target == this) rt::Runtime::get().stage().off(rt::ev::KEY_DOWN, this);
    });
}

void GameOver::pressed(rt::Event&) {
    if (done_) return;
    done_ = true;
    // A listener may let go of this screen during the dispatch; keep holds it until the lines
    // below have used its members.
    auto keep = self();
    dispatch(ScreenFlow::GAME_OVER_MAIN_MENU, true);
    if (music_) music_->stop();
    button_->off(press::downEvent(), this);
    focus_.setButtons({});
}
