/*
 * Runs one attempt at a level as a state machine: the public steps check state_, do their work on
 * the level, the covers and the boxes, and then change state through enter(), which asserts the
 * move against one table. Pausing, reading and asking all stop the level's objects and put
 * something on top of it, and the matching step back undoes both. The endings stop the clock,
 * store the time, enter ENDED and report once. Callbacks that can come late hold a weak pointer to
 * alive_ and do nothing once that token has expired.
 */
#include "level/LevelLifecycle.h"

#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/GameValues.h"
#include "game/HeroBody.h"
#include "game/Panel.h"
#include "game/item/Note.h"
#include "game/misc/LevelCompleted.h"
#include "game/misc/MessageExit.h"
#include "game/misc/MessagePause.h"
#include "game/misc/StartGame.h"
#include "kit/Delayer.h"
#include "kit/Press.h"
#include "kit/analytics/GA.h"
#include "level/MainGame.h"
#include "level/PlayerInput.h"
#include "level/TouchControls.h"
#include "runtime/Assert.h"
#include "runtime/Runtime.h"

namespace {
// Only the address matters: it tags the listeners added here, so that they can be removed without
// touching those of others.
const char kLife = 0;
const void* const LIFE = &kLife;

void detach(rt::DisplayObject* obj) {
    if (obj && obj->parent()) obj->parent()->removeChild(obj);
}
rt::Tweens& tweens() { return rt::Runtime::get().tweens(); }
void playSound(const char* name) {
    auto& snd = rt::Runtime::get().sound();
    if (snd.has(name)) snd.play(name);
}
}  // namespace

LevelLifecycle::LevelLifecycle(MainGame& level) : level_(level) {}

// States are compared by text, not by pointer. A state without a row, such as ENDED, has no way
// out, and STARTING may follow itself because state_ already holds it when startGameScreen()
// enters it for the first time.
bool LevelLifecycle::legalMove(const std::string& from, const char* to) {
    struct Move {
        const char* from;
        std::vector<const char*> to;
    };
    static const Move moves[] = {
        {STARTING, {STARTING, ENTERING}},
        {ENTERING, {PLAYING, DYING, COMPLETED, ENDED}},
        {PLAYING, {PAUSED, READING, ASKING, PRESENTING, DYING, COMPLETED, ENDED}},
        {PAUSED, {PLAYING, DYING, COMPLETED, ENDED}},
        {READING, {PLAYING, ASKING, DYING, COMPLETED, ENDED}},
        {ASKING, {PLAYING, DYING, COMPLETED, ENDED}},
        {PRESENTING, {PLAYING, ASKING, DYING, COMPLETED, ENDED}},
        {DYING, {ENDED}},
        {COMPLETED, {ENDED}},
    };
    for (const Move& m : moves)
        if (from == m.from)
            for (const char* t : m.to)
                if (std::string_view(t) == to) return true;
    return false;
}

void LevelLifecycle::enter(const char* next) {
    TZ_ASSERT(legalMove(state_, next), "the level's life moves only along its documented steps");
    state_ = next;
}

// The late callbacks test whether the token has expired, which happens when alive_ is released;
// the bool's value is not read. The focus listener captures a bare `this`, so it has to be taken
// off the stage here.
LevelLifecycle::~LevelLifecycle() {
    *alive_ = false;
    listenFocus(false);
}

Panel* LevelLifecycle::panel() const { return level_.getPanel(); }

std::shared_ptr<rt::Shape> LevelLifecycle::blackCover() const {
    auto c = std::make_shared<rt::Shape>();
    c->graphics.beginFill(0x000000);
    c->graphics.drawRect(0, 0, level_.settings().mapWidth, level_.settings().mapHeight);
    c->graphics.endFill();
    return c;
}

bool LevelLifecycle::messageShown() const { return message_ && message_->isOpen(); }

// The order is that of what covers what: an exit question opened over a note is reported as the
// question, and the note shows up again once the box is closed.
std::string LevelLifecycle::onScreen() const {
    if (levelCompleted_) return "levelCompleted";
    if (messageShown()) return message_->boxKind();
    if (note_) return "note";
    if (startGame_ && !startGame_->finished()) return "start";
    return "";
}

// ---------------------------------------------------------------------------------------------
// Start

void LevelLifecycle::startGameScreen() {
    enter(STARTING);
    std::weak_ptr<bool> alive = alive_;
    startGame_ = std::make_shared<StartGame>(
        level_.levelName(), level_.settings().mapWidth, level_.settings().mapHeight,
        [alive, this] {
            if (!alive.expired()) level_.gameRun();
        },
        level_.settings().numCoinsToGetKey);
    level_.addChild(startGame_);
    startGame_->run();
}

// Entered from the start screen's callback. The state stays ENTERING until doorReady(), so the
// player cannot pause or leave before the hero is out, although music and seconds already run.
void LevelLifecycle::gameRun() {
    enter(ENTERING);
    entryCover_ = blackCover();
    level_.addChild(entryCover_);
    rt::TweenOptions lift;
    std::weak_ptr<rt::Shape> cover = entryCover_;
    // The tween's callback holds the cover weakly, so it does not keep the shape alive if the
    // level goes first.
    lift.onComplete = [cover] {
        if (auto c = cover.lock()) detach(c.get());
    };
    tweens().to(entryCover_, 1, {{rt::Prop::Alpha, 0}}, lift);
    playBgSound();
    gameSec_ = 0;
    gameTimer_ = std::make_unique<rt::Timer>(1000);
    gameTimer_->on(rt::ev::TIMER, LIFE, [this](rt::Event&) { ++gameSec_; });
    gameTimer_->start();
    showControls(false);
    std::weak_ptr<bool> alive = alive_;
    Delayer::delay(CONTROLS_AFTER_MS, [alive, this] {
        if (!alive.expired()) showControls(true);
    });
    listenFocus(true);
}

// A call in another state is ignored: if the hero died while entering, for example, the level must
// stay in DYING.
void LevelLifecycle::doorReady() {
    if (state_ == ENTERING) enter(PLAYING);
}

// These closures hold a bare `this`, so the input may call them only while this object lives. The
// state checks sit in the steps themselves, so a key pressed at the wrong moment simply does
// nothing.
void LevelLifecycle::wireInput(PlayerInput& input) {
    input.pauseGame = [this] { pauseGame(); };
    input.resumeGame = [this] { resumeGame(); };
    input.closeHelp = [this] { removeHelp(); };
    input.backToMain = [this] { level_.backToMain(); };
    input.messageShown = [this] { return messageShown(); };
    input.messageKey = [this](int keyCode) {
        // Keys go to the box only while the level is paused or asking; otherwise false tells the
        // input that no box took the key.
        if (!messageShown() || (state_ != PAUSED && state_ != ASKING)) return false;
        // The box may answer and go: keep it alive until its key is done.
        auto box = message_;
        return box->key(keyCode);
    };
    input.muteDown = [this] {
        if (Panel* p = panel())
            p->muteDown();
        else
            PlayerInput::toggleMute();
    };
}

// ---------------------------------------------------------------------------------------------
// Pause and help

void LevelLifecycle::pauseGame() {
    // Both conditions are needed: the state covers boxes, fades and endings, while World::mode
    // covers a world that is not in play for another reason. The seconds timer is not stopped
    // here, so the pause counts towards the attempt.
    if (state_ != PLAYING || World::mode != World::PLAY) return;
    level_.pauseAllObjects();
    auto box = std::make_shared<MessagePause>();
    box->onContinue = [this] { resumeGame(); };
    message_ = box;
    level_.addChild(message_);
    message_->show(MessagePause::PICTURE);
    stopBgSound();
    menuMusic(true);
    GA::trackEvent("game", "settings", "pause", 1);
    enter(PAUSED);
}

void LevelLifecycle::resumeGame() {
    // Not from the death fade: the attempt is lost, and a hero played on with no health would
    // run, throw and collect until the screen went black.
    if (state_ != PAUSED && state_ != ASKING && state_ != PRESENTING) return;
    level_.resumeAllObjects();
    closeMessage();
    playBgSound();
    menuMusic(false);
    GA::trackEvent("game", "settings", "resume", 1);
    // PLAYING is entered even when a note is still open, because the table has no direct move from
    // PAUSED or ASKING to READING.
    enter(PLAYING);
    // A note that was open under the question is still there to be read.
    if (note_) {
        World::mode = World::HELP;
        enter(READING);
    }
}

// Releases this object's share of the box, after which messageShown() is false. A box that is
// answering its own key survives through the copy held in the messageKey closure.
void LevelLifecycle::closeMessage() {
    if (!message_) return;
    message_->hide();
    message_.reset();
}

void LevelLifecycle::showHelp(const std::string& title, const std::string& content) {
    // A second note while one is open is dropped, as is one that arrives outside play.
    if (World::mode == World::HELP || state_ != PLAYING) return;
    wall_ = blackCover();
    wall_->alpha = 0;
    level_.addChild(wall_);
    tweens().to(wall_, 1, {{rt::Prop::Alpha, NOTE_COVER}});
    note_ = std::make_shared<Note>(title, content);
    // The note is a child of the scrolled level, so subtracting the level's position pins it to
    // the view: with the level at x = -300 and 200 free on each side, the note gets x = 500 and
    // appears at 200.
    note_->x = -level_.x + (GameValues::gameWidth - Note::WIDTH) / 2;
    note_->y = -level_.y + NOTE_TOP;
    level_.addChild(note_);
    level_.pauseAllObjects();
    // Set after the objects are paused, so that HELP is the mode that stands while the note is
    // read.
    World::mode = World::HELP;
    GameSprite::mode = World::HELP;
    stopBgSound();
    // tapRremoveHelp: the first tap on the note closes it.
    Note* shown = note_.get();
    auto tap = [this, shown](rt::Event&) {
        if (note_.get() == shown) removeHelp();
    };
    note_->on(press::clickEvent(), LIFE, tap);
    enter(READING);
}

void LevelLifecycle::removeHelp() {
    if (!note_) return;
    // The members are cleared at once, so a second call finds nothing to close and a new note can
    // open during the fade. The local copies, captured by the callback, keep card and cover alive
    // until they are detached a second later.
    auto note = note_;
    auto wall = wall_;
    note_.reset();
    wall_.reset();
    note->offAll(LIFE);
    rt::TweenOptions gone;
    gone.onComplete = [note, wall] {
        detach(note.get());
        if (wall) detach(wall.get());
    };
    if (wall) tweens().to(wall, 1, {{rt::Prop::Alpha, 0}});
    tweens().to(note, 1, {{rt::Prop::Alpha, 0}}, gone);
    level_.resumeAllObjects();
    playBgSound();
    // A death or an ending may have moved the state on already; only a level that is still reading
    // goes back to play.
    if (state_ == READING) enter(PLAYING);
}

// ---------------------------------------------------------------------------------------------
// The key

void LevelLifecycle::presentKey() {
    // Outside PLAYING the call is ignored. The state set here is what keyPresented() looks for
    // when the key has finished its turn.
    if (state_ != PLAYING) return;
    level_.pauseAllObjects();
    enter(PRESENTING);
    if (Panel* p = panel()) p->announce(KEY_LINE);
}

void LevelLifecycle::keyPresented() {
    // A pause or the exit question opened meanwhile keeps the level where the player put it.
    if (state_ != PRESENTING) return;
    level_.resumeAllObjects();
    enter(PLAYING);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void LevelLifecycle::backToMain() {
    if (messageShown()) return;
    // Not during the death fade: leaving then would skip the failed attempt (and with the last
    // life the game-over screen).
    if (state_ != PLAYING && state_ != READING && state_ != PRESENTING) return;
    // Remembered so that "No" can return to an open note. A question asked while the key is
    // presented returns to plain play, and the later keyPresented() then finds another state and
    // does nothing.
    askedFrom_ = state_;
    level_.pauseAllObjects();
    message_ = std::make_shared<MessageExit>(level_);
    level_.addChild(message_);
    message_->show(MessageExit::PICTURE);
    showControls(false);
    enter(ASKING);
}

void LevelLifecycle::backToMainConfirm(bool yes) {
    if (state_ != ASKING) return;
    closeMessage();
    if (yes) {
        level_.playerInput().removeKeyboardListeners();
        tweens().removeAll();
        clearTimer();
        // Must come before ENDED, since gameOver() returns at once in an ended state and would
        // leave the music and the focus listener running. Silent keeps it from reporting a failure
        // as well; the exit is reported below.
        level_.gameOver(false, true);
        enter(ENDED);
        report(FlowEvents::GAME_EXIT);
        return;
    }
    level_.resumeAllObjects();
    showControls(true);
    // Play is restored first and the note's mode set over it, as the table allows READING only
    // from PLAYING.
    enter(PLAYING);
    if (askedFrom_ == READING && note_) {
        World::mode = World::HELP;
        GameSprite::mode = World::HELP;
        enter(READING);
    }
}

void LevelLifecycle::heroDie() {
    // A second fatal hit during the fade is refused here, so one attempt costs one life. A death
    // while still ENTERING does count.
    if (state_ == DYING || state_ == COMPLETED || state_ == ENDED || state_ == STARTING) return;
    playSound("death");
    level_.pauseAllObjects();
    deathCover_ = blackCover();
    deathCover_->alpha = 0;
    level_.addChild(deathCover_);
    // The life is taken at once, not when the fade ends.
    GameData::store("lives", GameData::retrieve("lives") - 1);
    rt::TweenOptions fade;
    // The tween counts in seconds: 2 s of waiting and 4 s of fading make the 6 s until the attempt
    // fails.
    fade.delay = DEATH_DELAY_MS / 1000.0;
    std::weak_ptr<bool> alive = alive_;
    // restartGame: the attempt ends as failed when the world is black.
    fade.onComplete = [alive, this] {
        if (!alive.expired()) level_.gameOver(false);
    };
    tweens().to(deathCover_, DEATH_FADE_MS / 1000.0, {{rt::Prop::Alpha, 1}}, fade);
    stopBgSound();
    playSound("laugh");
    showControls(false);
    enter(DYING);
}

// Three ways to end: silent only stops music and focus listening and leaves the rest to the
// caller; completed shows the closing screen and waits for it to call gameCompleted(); otherwise
// the failure is reported immediately.
void LevelLifecycle::gameOver(bool completed, bool silent) {
    if (state_ == COMPLETED || state_ == ENDED) return;
    stopBgSound();
    listenFocus(false);
    if (silent) return;
    if (completed) {
        playSound("level_completed");
        std::weak_ptr<bool> alive = alive_;
        levelCompleted_ = LevelCompleted::make(level_, level_.settings().mapWidth, level_.settings().mapHeight, [alive, this] {
            if (!alive.expired()) gameCompleted();
        });
        // Cancels the level's scroll, so the screen covers the view and not the level's origin.
        levelCompleted_->x = -level_.x;
        levelCompleted_->y = -level_.y;
        level_.addChild(levelCompleted_);
        menuMusic(true);
        showControls(false);
        enter(COMPLETED);
        return;
    }
    gameFailed();
}

void LevelLifecycle::gameCompleted() {
    tweens().removeAll();
    clearTimer();
    enter(ENDED);
    report(FlowEvents::GAME_COMPLETED);
}

void LevelLifecycle::gameFailed() {
    tweens().removeAll();
    clearTimer();
    enter(ENDED);
    report(FlowEvents::GAME_FAILED);
}

// Stores the time even if no timer was ever started. An attempt of 75 seconds at "Desert" is kept
// as "DesertTime" = 75.
void LevelLifecycle::clearTimer() {
    if (gameTimer_) gameTimer_->stop();
    gameTimer_.reset();
    GameData::store(level_.levelName() + "Time", gameSec_);
}

// Called last on every ending path, so whoever hears the event finds the state ENDED and the time
// stored.
void LevelLifecycle::report(const char* event) {
    TZ_ASSERT(!reported_, "an attempt reports its end exactly once");
    reported_ = true;
    level_.dispatch(event, true);
}

void LevelLifecycle::detached() {
    *alive_ = false;
    // Replacing the token releases the old one, and that is what makes the waiting callbacks of
    // the start screen, the controls and the death fade find it expired.
    alive_ = std::make_shared<bool>(false);
    if (gameTimer_) gameTimer_->stop();
    gameTimer_.reset();
    listenFocus(false);
    music_.drop();
    auto& tw = tweens();
    // These tweens would otherwise go on moving objects of a level that has left. Members that
    // were never set, or are already cleared, are skipped.
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(entryCover_.get()), static_cast<rt::DisplayObject*>(wall_.get()),
          static_cast<rt::DisplayObject*>(deathCover_.get()), static_cast<rt::DisplayObject*>(note_.get()),
          static_cast<rt::DisplayObject*>(startGame_.get())})
        if (o) tw.killTweensOf(o);
    if (startGame_) detach(startGame_.get());
}

// ---------------------------------------------------------------------------------------------
// Sound, controls, focus

void LevelLifecycle::playBgSound() { music_.playBgSound(level_.settings().bgSnd, level_.settings().bgSndOffset, level_.settings().bgSndVol); }
void LevelLifecycle::stopBgSound() { music_.stopBgSound(); }

void LevelLifecycle::menuMusic(bool on) {
    if (!level_.host()) return;
    if (on)
        level_.host()->playBgSound();
    else
        level_.host()->stopBgSound();
}

void LevelLifecycle::showControls(bool shown) {
    TouchControls* c = level_.touchControls();
    if (!c) return;
    if (shown)
        c->show();
    else
        c->hide();
}

// The button is only hidden here; LevelPickups::collected() shows it again when the hero picks up
// new fireballs.
void LevelLifecycle::fireBallThrown() {
    if (Panel* p = panel()) p->updateFireBalls();
    HeroBody* h = level_.getHero();
    TouchControls* c = level_.touchControls();
    if (h && c && h->getFireBalls() <= 0) c->showButton(TouchControls::Button::A, false);
}

// The flag makes repeated calls harmless, so gameOver(), detached() and the destructor may each
// switch listening off. Without a stage the flag stays false, and a later call can still succeed.
void LevelLifecycle::listenFocus(bool on) {
    auto stage = rt::Runtime::get().stagePtr();
    if (on && !focusListened_ && stage) {
        focusListened_ = true;
        // Beyond the phone's own rule: a desktop window that loses focus pauses as Space would.
        stage->on(rt::ev::DEACTIVATE, LIFE, [this](rt::Event&) {
            if (!GameValues::touchInput) pauseGame();
        });
    } else if (!on && focusListened_) {
        focusListened_ = false;
        if (stage) stage->off(rt::ev::DEACTIVATE, LIFE);
    }
}
