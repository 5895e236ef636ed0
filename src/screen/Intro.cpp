#include "screen/Intro.h"

#include "TezrinGame.h"
#include "data/GameData.h"
#include "kit/Delayer.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "screen/MButton.h"

// Stand-in until the main menu and level map screens land.

Intro::Intro(TezrinGame& game, bool phone) : game_(game), phone_(phone) {}

Intro::~Intro() { rt::Runtime::get().stage().offAll(this); }

std::shared_ptr<Intro> Intro::make(TezrinGame& game, bool phone) {
    auto i = std::make_shared<Intro>(game, phone);
    i->build();
    return i;
}

void Intro::build() {
    auto& assets = rt::Runtime::get().assets();
    menu_ = std::make_shared<rt::Sprite>();
    menu_->addChild(std::make_shared<rt::Bitmap>(assets.bitmap("menu_background")));
    auto tree1 = std::make_shared<rt::Bitmap>(assets.bitmap("menu_tree"));
    tree1->x = 10;
    tree1->y = 178;
    auto tree2 = std::make_shared<rt::Bitmap>(assets.bitmap("menu_tree"));
    tree2->x = 500;
    tree2->y = 178;
    menu_->addChild(tree1);
    menu_->addChild(tree2);
    menu_->addChild(std::make_shared<rt::Bitmap>(assets.bitmap("menu_title")));
    play_ = MButton::make("Play", 0x005300, phone_ ? 40 : 20);
    play_->x = 300;
    play_->y = 190;
    menu_->addChild(play_);
    addChild(menu_);
    play_->on(rt::ev::CLICK, this, [this](rt::Event&) { showGameMap(); });

    map_ = std::make_shared<rt::Sprite>();
    map_->addChild(std::make_shared<rt::Bitmap>(assets.bitmap("map_island")));
    mapText_ = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_arabolic";
    f.size = 16;
    f.color = 0xFFFFFF;
    f.align = rt::TextAlign::Center;
    mapText_->setBoxSize(600, 200);
    mapText_->setDefaultTextFormat(f);
    mapText_->y = 110;
    mapText_->mouseEnabled = false;
    map_->addChild(mapText_);
    back_ = MButton::make("main menu", 0xFFFFFF, 14);
    back_->x = 60;
    back_->y = 320;
    map_->addChild(back_);
    back_->on(rt::ev::CLICK, this, [this](rt::Event&) { closeMap(); });
}

void Intro::setStage(int index) {
    index_ = index;
    refreshMap();
}

void Intro::refreshMap() {
    if (!mapText_) return;
    std::string t;
    const char* names[] = {"Desert", "City", "Forest", "Castle"};
    for (int i = 0; i < 4; ++i) {
        int best = GameData::retrieve(std::string(names[i]) + "Score");
        t += std::string(i == index_ ? "&gt; " : "") + names[i] + (best > 0 ? "  " + std::to_string(best) : "") + "<br/>";
    }
    t += "<br/>" + std::string(phone_ ? "Start your mission place" : "Press any key once ready");
    mapText_->setHtmlText(t);
}

void Intro::showGameMap() {
    game_.stopBgSound();
    addChild(map_);
    refreshMap();
    // Keys start the level only after the map has settled, so the key that opened it does not.
    Delayer::delay(1000, [w = std::weak_ptr<rt::DisplayObject>(weak_from_this()), this] {
        if (!w.expired() && mapShown()) listening_ = true;
    });
    rt::Runtime::get().stage().on(rt::ev::KEY_DOWN, this, [this](rt::Event& e) { keyDown(static_cast<rt::KeyboardEvent&>(e).keyCode); });
}

void Intro::keyDown(int code) {
    if (!listening_ || !mapShown() || !onStage()) return;
    if (code == rt::key::ESCAPE) {
        closeMap();
        return;
    }
    if (index_ < 0 || index_ >= 4) return;  // every level done: the map starts nothing by key
    listening_ = false;
    game_.setCurLevel(index_);
    dispatch(TezrinGame::START_LEVEL, true);
}

void Intro::closeMap() {
    listening_ = false;
    if (map_->parent()) removeChild(map_.get());
    game_.playBgSound();
    dispatch(TezrinGame::BACK_To_MENU, true);
}

void Intro::reset() {
    refreshMap();
    listening_ = false;
    Delayer::delay(1000, [w = std::weak_ptr<rt::DisplayObject>(weak_from_this()), this] {
        if (!w.expired() && mapShown()) listening_ = true;
    });
}

void Intro::destroy() {
    rt::Runtime::get().stage().offAll(this);
    listening_ = false;
}
