/*
 * Draws the level map and turns keys and clicks into level starts. build makes the island, spots
 * and buttons; reset calls update, which works out ticks, total and open levels from the saved
 * scores, and setStage puts the arrow over a level. Ordinary starts go through startLevel, which
 * quiets the map before START_LEVEL is dispatched, while the cheat mode uses pointer listeners of
 * its own. stage_ is the arrow's level counted from 0, whereas currentLevel counts the open levels
 * from 1 and reaches LEVELS + 1 after the last.
 */
#include "screen/GameMap.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "data/GameData.h"
#include "data/PersistentData.h"
#include "data/GameFlags.h"
#include "kit/Delayer.h"
#include "kit/TextHelper.h"
#include "kit/analytics/GA.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "promo/IconLink.h"
#include "runtime/Runtime.h"
#include "screen/GameCompleted.h"
#include "screen/ImageButton.h"
#include "screen/Intro.h"
#include "kit/ui/MButton.h"
#include "kit/Press.h"
#include "screen/ScoreBoard.h"

namespace {
rt::Tweens& tweens() { return rt::Runtime::get().tweens(); }
// Only the address matters: it gives the cheat listeners an owner other than the map itself, so
// offAll(CHEAT) leaves the map's ordinary click listener in place.
const char kCheat = 0;
const void* const CHEAT = &kCheat;  // owner tag of the cheat mode's pointer listeners
}  // namespace

const std::array<GameMap::Spot, GameMap::LEVELS>& GameMap::spots() {
    // Each level's place on the island picture, in the order of play.
    static constexpr Spot places[] = {
        {"", 150, 150, 1, 2, 100, 120},
        {"", 280, 140, 3, 4, 225, 115},
        {"", 420, 240, 5, 6, 360, 220},
        {"", 225, 210, 7, 8, 200, 200},
    };
    static_assert(std::size(places) == LEVELS, "the map needs a place on the island for every level");
    // Built on the first call and shared from then on. The name taken from LEVEL_NAMES is also the
    // start of the score key that update reads, so renaming a level there makes the map look for
    // its score under another key.
    static const std::array<Spot, LEVELS> s = [] {
        std::array<Spot, LEVELS> out{};
        for (int i = 0; i < LEVELS; ++i) {
            out[std::size_t(i)] = places[i];
            out[std::size_t(i)].name = LEVEL_NAMES[i].data();  // the names are string literals
        }
        return out;
    }();
    return s;
}

GameMap::GameMap(Intro& owner) : intro(owner), focus_(*this) {}

GameMap::~GameMap() { stopMusic(); }

std::shared_ptr<GameMap> GameMap::make(Intro& owner) {
    auto m = std::make_shared<GameMap>(owner);
    // build is virtual and so cannot run from the constructor, where an override in a derived
    // class would not be reached.
    m->build();
    return m;
}

void GameMap::build() {
    auto& assets = rt::Runtime::get().assets();
    // A progress number that is missing or not a whole number from 1 counts as a first run.
    std::int64_t saved = counted(PersistentData::retrieve("currentLevel"));
    if (saved == 0) {
        // counted turns negative numbers into 0 as well, but only a stored 0 is replaced at this
        // point. A stored -3 is merely read as 1 until update writes the progress.
        if (PersistentData::retrieve("currentLevel") == 0) PersistentData::store("currentLevel", 1);
        saved = 1;
    }
    // One more than LEVELS is a valid value, meaning that the last level is done too; a saved 9
    // becomes 5 with four levels.
    currentLevel = int(std::min<std::int64_t>(saved, LEVELS + 1));

    addChild(std::make_shared<rt::Bitmap>(assets.bitmap("map_island")));
    auto sheet = assets.bitmap("map_items");
    for (int i = 0; i < LEVELS; ++i) {
        const Spot& s = spots()[i];
        spot_[i] = std::make_shared<GameSprite>(sheet, 100, 100);
        spot_[i]->singleFrame(s.lockedFrame);
        spot_[i]->x = s.x;
        spot_[i]->y = s.y;
        addChild(spot_[i]);
        // Inside the spot, so that a press on the tick is a press on its spot.
        tick_[i] = std::make_shared<rt::Bitmap>(assets.bitmap("map_tick"));
        tick_[i]->x = 0;
        tick_[i]->y = -60;
    }
    for (int i = 0; i < LEVELS; ++i) {
        text_[i] = TextHelper::createLabel("", 12, 0xFFFFFF, "_arabolic", true);
        text_[i]->x = spots()[i].textX;
        text_[i]->y = spots()[i].textY;
        text_[i]->mouseEnabled = false;
        addChild(text_[i]);
    }
    mainMenu_ = MButton::make("main menu", 0xFFFFFF, 14);
    mainMenu_->x = ScreenFlow::gameWidth - mainMenu_->width() / 2 - 10;
    mainMenu_->y = 0;
    addChild(mainMenu_);
    // These buttons and the separators are created here but attached by update, because their
    // places depend on the total and on whether the game is finished.
    highscores_ = MButton::make("highscores", 0xFFFFFF, 14);
    submit_ = MButton::make("submit", 0xFFFFFF, 14);
    playAgain_ = MButton::make("play again?", 0xFFFFFF, 12);
    for (auto& s : sep_) s = std::make_shared<rt::Bitmap>(assets.bitmap("map_separator"));
    // Without the flag cheat_ stays null, hence the tests before each use of it.
    if (GameFlags::allowCheat) {
        cheat_ = MButton::make("cheat ?", 0xFFFFFF, 20);
        cheat_->x = 300;
        cheat_->y = 250;
        addChild(cheat_);
    }
    tf_ = TextHelper::createLabel("Press any key once ready", 12, 0xFFFFFF, "_arabolic", true);
    tf_->mouseEnabled = false;
    tf_->y = 320;
    tf_->alpha = 0;
    centrePrompt();
    addChild(tf_);
    arrow_ = std::make_shared<rt::Bitmap>(assets.bitmap("map_arrow"));
    addChild(arrow_);
    on(press::clickEvent(), this, [this](rt::Event& e) { clicked(e); });

    icon_ = IconLink::make("tezrin_map");
    icon_->x = ScreenFlow::gameWidth - icon_->width();
    icon_->y = 300;
    addChild(icon_);
    like_ = ImageButton::make(assets.bitmap("like_up"), assets.bitmap("like_down"));
    like_->scaleX = like_->scaleY = 0.7;
    like_->x = 10;
    like_->y = ScreenFlow::gameHeight - 10 - like_->height();
    // Links with no address are not shown rather than left dead.
    like_->visible = !svc::Settings::socialPageUrl().empty();
    icon_->visible = !svc::Settings::promotionSiteUrl().empty();
    addChild(like_);
    share_ = ImageButton::make(assets.bitmap("share_up"), assets.bitmap("share_down"));
    share_->scaleX = share_->scaleY = 0.7;
    // Left of the promotion icon, which holds the bottom-right corner.
    share_->x = icon_->x - 10 - share_->width();
    share_->y = ScreenFlow::gameHeight - 10 - share_->height();
    addChild(share_);
    focus_.padKeys = false;  // on the map every key but the focus keys starts the level
    focus_.enterPressesFirst = false;
    focus_.onBack = [this] { backToMainMenu(); };
    focus_.before = [this](int keyCode) { return arrowKey(keyCode); };
    refreshFocus();
}

void GameMap::refreshFocus() {
    std::vector<std::weak_ptr<rt::DisplayObject>> f{highscores_, submit_, mainMenu_};
    if (cheat_) f.push_back(cheat_);
    f.push_back(playAgain_);
    f.insert(f.end(), {like_, share_, icon_});
    // In cheat mode arrowKey declines all keys, so the spots join the focus list instead. The list
    // has to be set again whenever useCheat changes.
    if (useCheat)
        for (auto& sp : spot_) f.push_back(sp);
    focus_.setButtons(f);
}

// The place comes from the measured width of the text, so a new text needs a new call.
void GameMap::centrePrompt() { tf_->x = (ScreenFlow::gameWidth - tf_->boxWidth()) / 2; }

void GameMap::reset() {
    tf_->alpha = 0;
    playAgain_->alpha = 0;
    update();
    // The prompt and "play again?" stay transparent for a second. The map may be gone by then, so
    // the weak pointer is checked first.
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    Delayer::delay(1000, [w, this] {
        if (w.expired()) return;
        tf_->alpha = 1;
        playAgain_->alpha = 1;
    });
    // A tune that is still playing is left alone, so repeated resets do not start a second one
    // over it.
    if (!music_ || !music_->playing()) music_ = rt::Runtime::get().sound().play(MUSIC, 50, INT_MAX);
}

void GameMap::keep(const rt::DisplayObjectPtr& o) {
    // Attached once and left in its place: a refresh must not lift it over a screen shown on the map.
    if (o->parent() != this) addChild(o);
}

// Rebuilds everything that depends on the saved scores. The last level with a score decides
// currentLevel, even across a gap: scores of 300, none and 500 give a total of 800, two ticks and
// currentLevel 4, which opens the unscored second level too. With no scores at all, currentLevel
// keeps the value it had.
void GameMap::update() {
    auto& total = ScreenFlow::totalScore();
    std::int64_t sum = 0;
    int done = 0;
    for (int i = 0; i < LEVELS; ++i) {
        std::int64_t best = counted(GameData::retrieve(std::string(spots()[i].name) + "Score"));
        if (best == 0) continue;
        spot_[i]->addChild(tick_[i]);
        text_[i]->setText("Score : " + std::to_string(best));
        sum += best;
        ++done;
        currentLevel = i + 2;
    }
    // Summed in 64 bits and capped, since a few large scores overflow 32: two of 1,500,000,000
    // give 2,147,483,647 rather than a negative total.
    total.set(std::int32_t(std::min<std::int64_t>(sum, INT32_MAX)));
    PersistentData::store("currentLevel", currentLevel);
    openLevel();
    // Has to follow openLevel, which puts locked frames back on the spots beyond currentLevel. It
    // also restores the listeners that cheatPressed removed.
    if (useCheat) cheat();

    if (total.value() != 0) {
        std::string t = "Total score : " + std::to_string(total.value());
        if (!total_) {
            total_ = TextHelper::createLabel(t, 14, 0xFFFFFF, "_arabolic", true);
            total_->mouseEnabled = false;
            total_->x = 10;
            total_->y = 2;
        } else {
            total_->setHtmlText(t);
        }
        keep(total_);
        // Lays the row out from the right edge of the total; buttons are placed by their centre,
        // hence the half widths. If the total ends at 110 and submit is 50 wide, the separators go
        // to 118 and 188, submit is centred on 155 and highscores begins at 200.
        double right = total_->x + total_->width();
        sep_[0]->x = right + 8;
        submit_->x = right + 20 + submit_->width() / 2;
        double submitRight = right + 20 + submit_->width();
        sep_[1]->x = submitRight + 8;
        highscores_->x = submitRight + 20 + highscores_->width() / 2;
        for (auto& s : sep_) {
            s->y = 6;
            keep(s);
        }
        keep(submit_);
    } else {
        // With no total there is nothing to submit, so highscores moves to the left margin alone.
        for (auto& s : sep_)
            if (s->parent()) removeChild(s.get());
        if (submit_->parent()) removeChild(submit_.get());
        highscores_->x = 10 + highscores_->width() / 2;
    }
    submit_->y = highscores_->y = 0;
    keep(highscores_);

    if (done == LEVELS) {
        arrow_->visible = false;
        isFinished = true;
        if (cheat_) cheat_->visible = false;
        tf_->setText("You have completed this game,");
        // The text and the button are centred as a pair, so the text moves left by half the
        // button's width.
        tf_->x = (ScreenFlow::gameWidth - tf_->boxWidth()) / 2 - playAgain_->width() / 2;
        playAgain_->x = tf_->x + tf_->boxWidth() + 5 + playAgain_->width() / 2;
        playAgain_->y = tf_->y - 3;
        keep(playAgain_);
        // completed_ still holds the screen after it has closed itself, which keeps later updates
        // from showing it again on this map.
        if (!completed_) {
            completed_ = GameCompleted::make();
            addChild(completed_);
        }
    }
}

// Locks every spot, then opens the first currentLevel of them: 3 opens indexes 0, 1 and 2. The
// LEVELS bound is needed because currentLevel can be one higher than the number of spots.
void GameMap::openLevel() {
    for (int i = 0; i < LEVELS; ++i) {
        spot_[i]->singleFrame(spots()[i].lockedFrame);
        spot_[i]->buttonMode = false;
    }
    for (int i = 0; i < LEVELS && i < currentLevel; ++i) {
        spot_[i]->singleFrame(spots()[i].openFrame);
        spot_[i]->buttonMode = desktopSpots();
    }
}

void GameMap::placeArrow(int i) {
    const Spot& s = spots()[i];
    arrow_->x = s.x - 20;
    // The first spot's arrow sits 20 lower than the others would. Index 0 at (150, 150) puts it at
    // (130, 50), and index 1 at (280, 140) at (260, 20).
    arrow_->y = s.y - (i == 0 ? 100 : 120);
}

// An index outside the spots, such as LEVELS after the last level, is kept in stage_ but leaves
// the arrow and captions where they are.
void GameMap::setStage(int index) {
    stage_ = index;
    if (index >= 0 && index < LEVELS) {
        spot_[index]->singleFrame(spots()[index].openFrame);
        placeArrow(index);
        text_[index]->setText(spots()[index].name);
    }
    // The old tween must go, or it would pull the arrow back towards its former height.
    tweens().killTweensOf(arrow_.get());
    bob(++bobGeneration_);
}

// One round moves the arrow down 10 and back, 0.6 seconds each way, then calls itself again. The
// resting height is read from the arrow at the start, so placeArrow must come first. Raising
// bobGeneration_ ends a running chain, because its callbacks carry the old number and stop when
// they see the difference.
void GameMap::bob(int generation) {
    if (generation != bobGeneration_ || useCheat) return;
    double base = arrow_->y;
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    rt::TweenOptions down;
    down.onComplete = [this, w, base, generation] {
        if (w.expired() || generation != bobGeneration_) return;
        rt::TweenOptions up;
        up.onComplete = [this, w, generation] {
            if (!w.expired()) bob(generation);
        };
        tweens().to(arrow_, 0.6, {{rt::Prop::Y, base}}, up);
    };
    tweens().to(arrow_, 0.6, {{rt::Prop::Y, base + 10}}, down);
}

// The key's value is ignored. Nothing starts once the map is finished, in cheat mode or under the
// leaderboard.
void GameMap::kDown(int) {
    if (isFinished || useCheat) return;
    if (auto b = board_.lock(); b && b->parent()) return;  // the leaderboard is over the map
    startAt(stage_);
}

// Returns true only when it has moved the arrow; any other key, or a state in which the arrow may
// not move, gives false.
bool GameMap::arrowKey(int keyCode) {
    const int step = keyCode == rt::key::RIGHT || keyCode == MenuFocus::TAB ? 1 : keyCode == rt::key::LEFT ? -1 : 0;
    if (step == 0 || isFinished || useCheat || !desktopSpots()) return false;
    const int open = std::clamp(currentLevel, 1, LEVELS);
    // Past the last level (index 4) the arrow comes back from the last open spot.
    const int from = std::clamp(stage_, 0, open - 1);
    // Adding open keeps the sum from going negative, so both ends wrap. With three open levels,
    // right from 2 gives 6 % 3 = 0, and left from 0 gives 2 % 3 = 2.
    const int to = (from + step + open) % open;
    // The arrow, not a button, is what Return presses now.
    focus_.clear();
    stage_ = to;
    tweens().killTweensOf(arrow_.get());
    placeArrow(to);
    arrow_->visible = true;
    // Only an empty caption gets the name, so a best score shown there survives the arrow's visit.
    if (text_[to]->text().empty()) text_[to]->setText(spots()[to].name);
    bob(++bobGeneration_);
    return true;
}

void GameMap::startAt(int i) {
    // The controller starts the level it holds as current: the one under the arrow or clicked.
    if (i >= 0 && i < LEVELS) {
        stage_ = i;
        intro.tezrinGame.setCurLevel(i);
    }
    startLevel();
}

void GameMap::startLevel() {
    stopMusic();
    intro.removeKeyListener();
    // The arrow rests while the level runs; setStage starts it again on the way back.
    restArrow();
    // Dispatched last, so that the handlers find the music, the key listener and the arrow already
    // at rest.
    dispatch(ScreenFlow::START_LEVEL, true);
}

void GameMap::restArrow() {
    ++bobGeneration_;
    tweens().killTweensOf(arrow_.get());
}

bool GameMap::arrowBobbing() const { return tweens().isTweening(arrow_.get()); }

void GameMap::stopMusic() {
    if (music_) music_->stop();
    // Dropping the channel makes a second call do nothing, so each way out of the map, the
    // destructor included, can call this.
    music_.reset();
}

ScoreBoard* GameMap::scoreBoard() {
    auto b = board_.lock();
    // board_ is a weak pointer, so it does not keep the board alive. A board without a parent
    // counts as closed even if something else still holds it.
    return b && b->parent() ? b.get() : nullptr;
}

void GameMap::clicked(rt::Event& e) {
    // Spots are tried before the buttons. A locked spot, or any spot in cheat mode, fails this
    // test and falls through to the button search, which does not match spots; cheatPressed
    // handles the latter.
    if (const int i = spotOf(e.target); i >= 0 && desktopSpots() && !useCheat && openForPlay(i)) {
        if (auto b = board_.lock(); b && b->parent()) return;
        placeArrow(i);
        return startAt(i);
    }
    for (auto* t = dynamic_cast<rt::DisplayObject*>(e.target); t && t != this; t = t->parent()) {
        if (t == mainMenu_.get()) return backToMainMenu();
        if (t == submit_.get()) return openBoard(true);
        if (t == highscores_.get()) return openBoard(false);
        if (cheat_ && t == cheat_.get()) return cheat();
        if (t == playAgain_.get()) return playAgain();
        if (t == like_.get()) return svc::Services::browser().openUrl(svc::Settings::socialPageUrl());
        if (t == share_.get())
            return svc::Services::sharing().share("Tezrin VS Goblin",
                                                  "Checkout this great game : " + svc::Settings::appStoreUrl());
    }
}

void GameMap::openBoard(bool submit) {
    GA::trackPageview(submit ? "/map/submit" : "/map/highscore");
    // The same board serves both buttons: submit hands it the total, highscores hands it 0.
    auto b = ScoreBoard::make(intro, submit ? ScreenFlow::totalScore().value() : 0);
    board_ = b;
    addChild(b);
}

void GameMap::playAgain() {
    stopMusic();
    dispatch(ScreenFlow::GAME_OVER_MAIN_MENU, true);
}

void GameMap::backToMainMenu() {
    intro.hideGameMap();
    stopMusic();
}

int GameMap::spotOf(const rt::EventDispatcher* target) const {
    // Climbs from the target, so a press on a tick finds the spot that contains it. A target that
    // is not a display object, or lies outside the spots, gives -1.
    for (auto* t = dynamic_cast<const rt::DisplayObject*>(target); t && t != this; t = t->parent())
        for (int i = 0; i < LEVELS; ++i)
            if (t == spot_[i].get()) return i;
    return -1;
}

// Runs when the button is pressed and again from each update in cheat mode; cheatStarted_ limits
// the removal of the button and the stopping of the arrow to the first run. All spots look open,
// but currentLevel is untouched, so the cheat does not raise the progress that update stores.
void GameMap::cheat() {
    for (int i = 0; i < LEVELS; ++i) {
        spot_[i]->singleFrame(spots()[i].openFrame);
        text_[i]->setText(spots()[i].name);
        spot_[i]->buttonMode = true;
    }
    arrow_->visible = false;
    on(rt::ev::MOUSE_OVER, CHEAT, [this](rt::Event& e) { cheatOver(e); });
    on(rt::ev::MOUSE_OUT, CHEAT, [this](rt::Event&) { arrow_->visible = false; });
    on(press::downEvent(), CHEAT, [this](rt::Event& e) { cheatPressed(e); });
    intro.removeKeyListener();
    if (!cheatStarted_) {
        cheatStarted_ = true;
        if (cheat_ && cheat_->parent()) removeChild(cheat_.get());
        ++bobGeneration_;
        tweens().killTweensOf(arrow_.get());
        arrow_->visible = false;
    }
    tf_->setText("Select a level to play, better start from 'Desert'");
    centrePrompt();
    // Set before refreshFocus, which reads it to decide whether the spots belong in the list.
    useCheat = true;
    refreshFocus();
    GA::trackEvent("game", "settings", "cheat", 1);
}

void GameMap::cheatOver(rt::Event& e) {
    int i = spotOf(e.target);
    if (i < 0) return;
    placeArrow(i);
    arrow_->visible = true;
}

// Starts whichever spot was pressed, without asking openForPlay. The key listener needs no removal
// here, as cheat has already done that. The cheat listeners go before the dispatch, so another
// press cannot start a second level.
void GameMap::cheatPressed(rt::Event& e) {
    int i = spotOf(e.target);
    if (i < 0) return;
    intro.tezrinGame.setCurLevel(i);
    stopMusic();
    offAll(CHEAT);
    dispatch(ScreenFlow::START_LEVEL, true);
}

void GameMap::destroy() {
    stopMusic();
    offAll(CHEAT);
    // The new generation and the killed tween together keep the bobbing from carrying on after the
    // map is put away.
    ++bobGeneration_;
    tweens().killTweensOf(arrow_.get());
}
