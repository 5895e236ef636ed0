/*
 * Adapts the level map to touch: a tap on a spot starts that level at once, and the Back key
 * returns to the main menu. The key listener sits on the stage, so it is added when the map enters
 * the stage and taken off when it leaves, on Back, or when a level starts.
 */
#include "android/GameMapAndroid.h"

#include "promo/IconLink.h"
#include "runtime/Runtime.h"
#include "screen/Intro.h"
#include "kit/ui/MButton.h"
#include "kit/Press.h"

namespace {
// Only the address matters: it gives these listeners an owner distinct from this.
const char kBack = 0;
const void* const BACK = &kBack;  // owner tag of the map's own attach listeners
}  // namespace

std::shared_ptr<GameMapAndroid> GameMapAndroid::make(Intro& owner) {
    auto m = std::make_shared<GameMapAndroid>(owner);
    m->build();
    return m;
}

void GameMapAndroid::build() {
    // Runs first, because the lines below change objects the base class builds.
    GameMap::build();
    // Hidden rather than detached: the refresh places them again, and they must stay out of view.
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(submit_.get()), static_cast<rt::DisplayObject*>(highscores_.get()),
          static_cast<rt::DisplayObject*>(sep_[0].get()), static_cast<rt::DisplayObject*>(sep_[1].get()),
          static_cast<rt::DisplayObject*>(icon_.get())})
        o->visible = false;
    for (int i = 0; i < LEVELS; ++i) spot_[i]->on(press::clickEvent(), this, [this, i](rt::Event&) { tapped(i); });
    on(rt::ev::ADDED_TO_STAGE, BACK, [this](rt::Event& e) {
        // Reacts to the map's own arrival only, not to an event that began at another object.
        if (e.target == this) listenBack();
    });
    on(rt::ev::REMOVED_FROM_STAGE, BACK, [this](rt::Event& e) {
        if (e.target == this) rt::Runtime::get().stage().off(rt::ev::KEY_DOWN, this);
    });
    arrow_->visible = false;
    tf_->setText("Start your mission place");
    centrePrompt();
}

void GameMapAndroid::listenBack() {
    rt::Runtime::get().stage().on(rt::ev::KEY_DOWN, this, [this](rt::Event& e) { backKey(e); });
}

void GameMapAndroid::backKey(rt::Event& e) {
    if (static_cast<rt::KeyboardEvent&>(e).keyCode != rt::key::BACK) return;
    // The system's own meaning of Back (leave the app) must not follow.
    e.stopImmediatePropagation();
    // Taken off before leaving, so a second press cannot act again.
    rt::Runtime::get().stage().off(rt::ev::KEY_DOWN, this);
    backToMainMenu();
}

void GameMapAndroid::tapped(int i) {
    if (!openForPlay(i)) return;
    rt::Runtime::get().stage().off(rt::ev::KEY_DOWN, this);
    // Set before the event bubbles up, so the game's handlers find the chosen index.
    intro.tezrinGame.setCurLevel(i);
    stopMusic();
    dispatch(ScreenFlow::START_LEVEL, true);
}
