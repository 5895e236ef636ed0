/*
 * Runs the flow between the intro with its map, the levels and the game-over screen. Creation sets
 * up the stores and input; being added to the stage starts the services and leads through
 * portalSplash to startGame, which shows the intro and registers the flow events. A start event
 * fades in a black cover and then creates the level for curLevel_; exit, failure and completion
 * bring back the map or, with the lives used up, the game-over screen, whose menu event calls
 * startGame again. The members level_, intro_ and gameOver_ hold the screens, and an empty level_
 * makes the handlers that end a level harmless when called again.
 */
#include "controller/TezrinGame.h"

#include <climits>

#include "ads/Ads.h"
#include "data/GameData.h"
#include "data/PersistentData.h"
#include "kit/analytics/GA.h"
#include "kit/game/Trans.h"
#include "platform/services/PortalKit.h"
#include "platform/services/ScoreService.h"
#include "platform/services/Services.h"
#include "screen/GameMap.h"
#include "platform/services/Settings.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "screen/GameOver.h"
#include "screen/Intro.h"
#include "screen/OptionsScreen.h"

namespace {
rt::Tweens& tweens() { return rt::Runtime::get().tweens(); }
}  // namespace

TezrinGame::TezrinGame() = default;
TezrinGame::~TezrinGame() = default;

// Two steps, because construct is virtual: called from the constructor it would not reach an
// override such as TezrinAndroid's.
std::shared_ptr<TezrinGame> TezrinGame::create() {
    auto g = std::make_shared<TezrinGame>();
    g->construct();
    return g;
}

void TezrinGame::construct() {
    // Brings the saved scores into the run's own store, where levelCompleted reads and raises the
    // total.
    for (const char* k : {"totalScore", "DesertScore", "CityScore", "ForestScore", "CastleScore"})
        GameData::store(k, PersistentData::retrieve(k));
    svc::TraceConsole::setEnabled(true);
    touchInput = false;  // the phone variant switches it on after this
    // The game is played with the mouse: on a touch screen the first finger plays it, so every
    // control answers a tap as a click, once.
    auto& stage = rt::Runtime::get().stage();
    stage.mouseAsTouch = false;
    stage.touchAsMouse = true;
    resetData();
    levels_ = gameLevels();
    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event&) { added(); });
    auto black = std::make_shared<rt::Shape>();
    black->graphics.beginFill(0x000000);
    black->graphics.drawRect(0, 0, gameWidth, gameHeight);
    // Index 0 keeps the black backdrop behind the screens that are added later.
    addChildAt(black, 0);
}

// Used at construction and again by mainMenu, so a new game begins at the first level with 3 lives
// and 15 fireballs.
void TezrinGame::resetData() {
    GameData::store("lives", 3);
    GameData::store("initFireballs", 15);
    curLevel_ = 0;
}

void TezrinGame::added() {
    // Taken off first, so that leaving the stage and being added again does not start the flow a
    // second time.
    off(rt::ev::ADDED_TO_STAGE, this);
    // Shown at its own size, volume tweens of channels, no context menu: the platform already does
    // all three for every window.
    GA::init(this, svc::Settings::analyticsAccountId(), "AS3");
    GA::trackPageview("/");
    portalSplash();
    std::string prefix = svc::Settings::workspacePrefix();
    if (prefix.empty() || GA::programPath.find(prefix) == std::string::npos) svc::TraceConsole::setEnabled(false);
    connectToScoreService();
}

void TezrinGame::portalSplash() {
    // With the portal off the game starts right here, inside added(), and so before
    // connectToScoreService is called.
    if (!Ads::portalEnabled) {
        startGame();
        return;
    }
    // The portal may answer after the game has been destroyed; the weak pointer is checked before
    // this is touched.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    svc::Services::portalKit().start(Ads::PORTAL_ID(), gameWidth, gameHeight, [this, self] {
        if (!self.expired()) startGame();
    });
}

std::shared_ptr<Intro> TezrinGame::makeIntro() { return Intro::make(*this); }

std::vector<std::string> TezrinGame::levelNames() const {
    std::vector<std::string> n;
    for (auto& l : levels_) n.push_back(l.levelName);
    return n;
}

void TezrinGame::showIntro() {
    // The intro is made when first needed and then reused. makeIntro is virtual, which is how the
    // phone variant gets IntroAndroid here.
    if (!intro_) intro_ = makeIntro();
    addChild(intro_);
    intro_->setStage(curLevel_);
}

void TezrinGame::startGame(bool replay) {
    if (splash_) {
        if (splash_->parent()) splash_->parent()->removeChild(splash_.get());
        splash_.reset();
    }
    showIntro();
    on(START_LEVEL, this, [this](rt::Event& e) { startLevel(e); });
    on(BACK_To_MENU, this, [this](rt::Event& e) { backToMenu(e); });
    on(GAME_COMPLETED, this, [this](rt::Event& e) { levelCompleted(e); });
    on(GAME_FAILED, this, [this](rt::Event& e) { levelFailed(e); });
    on(GAME_EXIT, this, [this](rt::Event& e) { levelExited(&e); });
    on(GAME_OVER_MAIN_MENU, this, [this](rt::Event& e) { mainMenu(e); });
    // The options screen goes on the stage and not among this object's children, so the current
    // screen stays where it is.
    on(FlowEvents::OPEN_OPTIONS, this, [](rt::Event&) { rt::Runtime::get().stage().addChild(OptionsScreen::make(true)); });
    if (replay) GA::trackPageview("/replay");
    playBgSound();
}

void TezrinGame::playBgSound() {
    auto& rt = rt::Runtime::get();
    if (channel_) {
        // A fade from stopBgSound may still be running on the old channel, so its tweens end
        // before it is stopped and replaced.
        tweens().killTweensOf(channel_.get());
        channel_->stop();
    }
    channel_ = rt.sound().play(MENU_MUSIC, 50, INT_MAX);
    if (channel_) {
        channel_->setVolume(0);
        tweens().to(channel_, 2, {{rt::Prop::Volume, 1}});
    }
    // Mute works on the global volume and leaves the channel's own fade to run, so the music is at
    // full level if the global volume is raised later.
    if (mute) rt.sound().setGlobalVolume(0);
}

void TezrinGame::stopBgSound() {
    if (!channel_) return;
    rt::TweenOptions o;
    o.ease = rt::Ease::Linear;
    // Held weakly, so the callback does not keep the channel alive if playBgSound replaces it
    // before the fade ends.
    std::weak_ptr<rt::SoundChannel> ch = channel_;
    o.onComplete = [ch] {
        if (auto c = ch.lock()) c->stop();
    };
    tweens().to(channel_, 1.5, {{rt::Prop::Volume, 0}}, o);
}

void TezrinGame::startLevel(rt::Event&) {
    // However the level was asked for (the map's key, or a start from the command line while the
    // map shows), the map's arrow rests off stage until the map comes back.
    if (intro_ && intro_->gameMap) intro_->gameMap->restArrow();
    if (intro_ && intro_->parent()) intro_->parent()->removeChild(intro_.get());
    stopBgSound();
    // The level is not created in this handler but by startLevel2, once the cover has reached full
    // opacity.
    cover_ = std::make_shared<rt::Shape>();
    cover_->graphics.beginFill(0x000000);
    cover_->graphics.drawRect(0, 0, gameWidth, gameHeight);
    cover_->alpha = 0;
    addChild(cover_);
    rt::TweenOptions o;
    o.ease = rt::Ease::Linear;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    o.onComplete = [this, self] {
        if (!self.expired()) startLevel2();
    };
    tweens().to(cover_, 0.5, {{rt::Prop::Alpha, 1}}, o);
}

void TezrinGame::startLevel2() {
    // Past the last level (all four done but a start was asked anyway) the last level is replayed.
    int idx = curLevel_;
    if (idx >= int(levels_.size())) idx = int(levels_.size()) - 1;
    if (idx < 0) idx = 0;
    if (!levels_.empty()) {
        // Goes before create, so that numbers drawn while the level is being built already come
        // from the stream of its index.
        rt::Runtime::get().random().startStream(std::uint64_t(idx));
        level_ = levels_[idx].create(*this);
        // The name is kept apart from the level for the analytics calls and for the score keys:
        // "Desert" gives DesertScore and DesertTime. If no level was created, the list's own name
        // is used.
        levelName_ = level_ ? level_->levelName() : levels_[idx].levelName;
        if (level_) addChild(level_);
        GA::trackPageview("/level/" + levelName_);
    }
    if (cover_ && cover_->parent()) removeChild(cover_.get());
    cover_.reset();
}

void TezrinGame::levelExited(rt::Event*) {
    if (!level_) return;
    // The local copy keeps the level alive until this method returns, since the event being
    // handled may come from the level itself.
    auto lv = level_;
    if (lv->parent()) lv->parent()->removeChild(lv.get());
    GA::trackEvent("game", "exit", levelName_, 1);
    level_.reset();
    showIntro();
    intro_->showGameMap();
    intro_->reset();
}

void TezrinGame::levelFailed(rt::Event& e) {
    // The level has taken the life this attempt cost; with none left the game is over.
    if (!level_ || GameData::retrieve("lives") > LAST_LIFE_LOST) {
        levelExited(&e);
        return;
    }
    auto lv = level_;
    if (lv->parent()) lv->parent()->removeChild(lv.get());
    GA::trackEvent("game", "exit", levelName_, 1);
    level_.reset();
    gameOver();
}

void TezrinGame::levelCompleted(rt::Event&) {
    if (!level_) return;
    const std::string& L = levelName_;
    std::int32_t S = GameData::retrieve("score");
    std::string LScore = L + "Score", LTime = L + "Time";
    // Compared with the saved best, and a tie does not count: with 500 saved, a run of 500 stores
    // and reports nothing, not even its time.
    if (S > PersistentData::retrieve(LScore)) {
        GameData::store("totalScore", GameData::retrieve("totalScore") + S);
        GameData::store(LScore, S);
        PersistentData::store("totalScore", GameData::retrieve("totalScore"));
        PersistentData::store(LScore, S);
        GA::trackEvent("game", "score", L, S);
        GA::trackEvent("game", "time", L, GameData::retrieve(LTime));
    }
    // Moves on whether or not the score was a new best. After the last of four levels it becomes
    // 4, which startLevel2 clamps.
    ++curLevel_;
    if (!intro_) intro_ = makeIntro();
    // The transition needs both screens, so the intro is made before it and level_ is released
    // after it.
    Trans::change(*this, level_, intro_);
    level_.reset();
    intro_->setStage(curLevel_);
    // A level started straight from the command line comes back to the map like any other.
    if (!intro_->mapShown()) intro_->showGameMap();
    intro_->reset();
    stopBgSound();
}

void TezrinGame::gameOver() {
    // Dropped entirely, so the next startGame builds a fresh intro instead of reusing this one.
    if (intro_) {
        intro_->destroy();
        if (intro_->parent()) intro_->parent()->removeChild(intro_.get());
        intro_.reset();
    }
    // The unfinished level's score joins the total: 200 on top of 1000 gives 1200. The sum goes to
    // GameData; nothing is written to PersistentData here.
    GameData::store("totalScore", GameData::retrieve("score") + GameData::retrieve("totalScore"));
    if (gameOver_ && gameOver_->parent()) gameOver_->parent()->removeChild(gameOver_.get());
    gameOver_ = GameOver::make();
    addChild(gameOver_);
    GA::trackEvent("game", "score", "total", GameData::retrieve("totalScore"));
}

void TezrinGame::mainMenu(rt::Event&) {
    off(GAME_OVER_MAIN_MENU, this);
    // Comes before startGame, because showIntro passes curLevel_ to the new intro.
    resetData();
    if (intro_) {
        intro_->destroy();
        if (intro_->parent()) intro_->parent()->removeChild(intro_.get());
        intro_.reset();
    }
    if (gameOver_) {
        if (gameOver_->parent()) gameOver_->parent()->removeChild(gameOver_.get());
        gameOver_.reset();
    }
    startGame(true);
}

void TezrinGame::backToMenu(rt::Event&) {
    if (intro_) addChild(intro_);
    GA::trackPageview("/");
}

void TezrinGame::connectToScoreService() {
    // Cleared before connecting, so a failure reported during the call itself is not overwritten.
    scoreServiceFailed = false;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    svc::Services::scoreService().connect(Ads::SERVICE_GAME_ID(), [this, self](const std::string&) {
        if (self.expired()) return;
        // Set before the event goes out, so a listener that reads the flag sees the failure, as
        // does a screen created later.
        scoreServiceFailed = true;
        dispatch(SCORE_SERVICE_FAILED, true);
    });
}
