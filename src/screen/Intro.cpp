/*
 * Runs the main menu: it lays out and animates the buttons, drifts the birds, opens other screens
 * over itself and holds the level map. build() creates everything once, while attached() and
 * detached() connect and disconnect input and the frame tick each time the menu enters or leaves
 * the stage. Presses from the menu and from the screens inside it arrive at pressed(), which picks
 * the action. Keys go through keyDown(), first to the focus and then, if mapKeys_ is set and the
 * map is shown, to the map.
 */
#include "screen/Intro.h"

#include "kit/Delayer.h"
#include "kit/analytics/GA.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "screen/BackButton.h"
#include "screen/Credit.h"
#include "screen/GameMap.h"
#include "screen/ImageButton.h"
#include "screen/Instruction.h"
#include "kit/ui/MButton.h"
#include "screen/OptionsScreen.h"
#include "screen/QuitQuestion.h"
#include "kit/Press.h"

Intro::Intro(ScreenFlow& flow) : tezrinGame(flow), focus_(*this) {}

Intro::~Intro() { rt::Runtime::get().stage().offAll(this); }

std::shared_ptr<Intro> Intro::make(ScreenFlow& flow) {
    auto i = std::make_shared<Intro>(flow);
    // build() and the makeMap() and arrangeButtons() it calls are virtual, so they run after
    // construction, when an override would take effect.
    i->build();
    return i;
}

std::shared_ptr<GameMap> Intro::makeMap() { return GameMap::make(*this); }

void Intro::build() {
    auto& assets = rt::Runtime::get().assets();
    addChild(std::make_shared<rt::Bitmap>(assets.bitmap("menu_background")));
    birdLayer_ = std::make_shared<rt::Sprite>();
    birdLayer_->mouseEnabled = false;
    birdLayer_->mouseChildren = false;
    addChild(birdLayer_);
    for (double treeX : {10.0, 500.0}) {
        auto tree = std::make_shared<rt::Bitmap>(assets.bitmap("menu_tree"));
        tree->x = treeX;
        tree->y = 178;
        addChild(tree);
    }
    addChild(std::make_shared<rt::Bitmap>(assets.bitmap("menu_title")));
    playBtn = MButton::make("Play");
    helpBtn = MButton::make("Instructions");
    creditBtn = MButton::make("Credit");
    moreBtn = MButton::make("Play more games");
    optionsBtn = MButton::make("Options");
    quitBtn = MButton::make("Quit");
    // The credits have no other way in: they stand under the other buttons. Quit comes last, where
    // nobody reaches it by mistake on the way to another.
    for (auto& b : {playBtn, helpBtn, moreBtn, creditBtn, optionsBtn, quitBtn}) addChild(b);

    gameMap = makeMap();
    // A link with no address would be a dead button: it is left out, and the others close up.
    buttons = {playBtn, helpBtn};
    if (svc::Settings::promotionSiteUrl().empty())
        moreBtn->visible = false;
    else
        buttons.push_back(moreBtn);
    buttons.push_back(creditBtn);
    buttons.push_back(optionsBtn);
    buttons.push_back(quitBtn);
    focus_.onBack = [this] { askToQuit(); };
    on(rt::ev::ADDED_TO_STAGE, this, [this](rt::Event& e) {
        if (e.target == this) attached();
    });
    on(rt::ev::REMOVED_FROM_STAGE, this, [this](rt::Event& e) {
        if (e.target == this) detached();
    });
    // The order matters: arrangeButtons() fills homes_, which entranceAnimation() reads as the
    // places to land on.
    arrangeButtons();
    entranceAnimation();
    makeBirds();

    mute_ = std::make_shared<GameSprite>(assets.bitmap("mute"), 40, 40);
    mute_->x = 570;
    mute_->y = 40;
    // Frame 2 is the muted picture and frame 1 the other; toggleMute() keeps to the same numbers.
    mute_->singleFrame(ScreenFlow::mute ? 2 : 1);
    mute_->buttonMode = true;
    mute_->mouseChildren = false;
    addChild(mute_);
    lastTime_ = rt::getTimer();

    like_ = ImageButton::make(assets.bitmap("like_up"), assets.bitmap("like_down"));
    like_->scaleX = like_->scaleY = 0.7;
    like_->x = (ScreenFlow::gameWidth - like_->width()) / 2;
    like_->y = ScreenFlow::gameHeight - 10 - like_->height();
    like_->visible = !svc::Settings::socialPageUrl().empty();
    addChild(like_);
    like_->on(press::clickEvent(), this,
              [](rt::Event&) { svc::Services::browser().openUrl(svc::Settings::socialPageUrl()); });
    refreshFocus();
}

// Rebuilds the focus order as the listed buttons from top to bottom, then mute, then like. The
// focus gets weak references, so it does not keep them alive.
void Intro::refreshFocus() {
    std::vector<std::weak_ptr<rt::DisplayObject>> f;
    for (auto& b : buttons) f.push_back(b);
    f.push_back(mute_);
    f.push_back(like_);
    focus_.setButtons(f);
}

void Intro::arrangeButtons() {
    // homes_ must stay parallel to buttons, one place for each index. With the step of 27 the tops
    // run 140, 167, 194 and so on, the sixth at 275.
    homes_.clear();
    double top = 140;
    for (auto& b : buttons) {
        b->x = 300;
        b->y = top;
        homes_.push_back({b->x, b->y});
        top += BUTTON_STEP;
    }
}

// Replays the buttons' arrival, each from 10 above its home and 0.1 s after the one before: the
// sixth waits 0.5 s and rests at 1 s.
void Intro::entranceAnimation() {
    auto& tw = rt::Runtime::get().tweens();
    for (std::size_t k = 0; k < buttons.size() && k < homes_.size(); ++k) {
        auto& b = buttons[k];
        // The animation can be started again while an earlier one still runs; the old tweens would
        // otherwise pull on the same properties.
        tw.killTweensOf(b.get());
        b->x = homes_[k].first;
        b->y = homes_[k].second - 10;
        b->alpha = 0;
        rt::TweenOptions o;
        o.delay = 0.1 * double(k);
        tw.to(b, 0.5, {{rt::Prop::Y, homes_[k].second}, {rt::Prop::Alpha, 1}}, o);
    }
}

void Intro::makeBirds() {
    auto sheet = rt::Runtime::get().assets().bitmap("bird");
    for (int i = 0; i < BIRDS; ++i) {
        auto b = std::make_shared<GameSprite>(sheet, 15, 15);
        b->playFrames({1, 2, 3, 4, 3, 2}, true, false, true);
        b->x = 400 + rt::uniform() * 200;
        // One random number sets both the height, 200 to 300, and, through the stored property,
        // the speed that frame() works out.
        double devY = rt::uniform() * 100;
        b->setProp("devY", devY);
        b->y = 200 + devY;
        birdLayer_->addChild(b);
        birds_.push_back(b);
    }
}

void Intro::attached() {
    on(press::downEvent(), this, [this](rt::Event& e) { pressed(e); });
    on(rt::ev::MOUSE_OVER, this, [this](rt::Event& e) { hovered(e); });
    on(rt::ev::ENTER_FRAME, this, [this](rt::Event&) { frame(); });
    // Restarts the clock, so the time spent off the stage does not reach the birds as one huge
    // first step.
    lastTime_ = rt::getTimer();
    auto& stage = rt::Runtime::get().stage();
    stage.on(rt::ev::KEY_DOWN, this, [this](rt::Event& e) { keyDown(static_cast<rt::KeyboardEvent&>(e).keyCode); });
    stage.focus = this;
}

void Intro::detached() {
    off(press::downEvent(), this);
    off(rt::ev::MOUSE_OVER, this);
    off(rt::ev::ENTER_FRAME, this);
    auto& stage = rt::Runtime::get().stage();
    stage.off(rt::ev::KEY_DOWN, this);
    // The focus is given up only if the menu still holds it; another object may have taken it
    // since.
    if (stage.focus == this) stage.focus = nullptr;
}

void Intro::frame() {
    double now = rt::getTimer();
    int elapsed = int(now - lastTime_);
    for (auto& b : birds_) {
        double devY = b->getProp("devY").value_or(0);
        // The lower a bird flies, the faster it goes: devY 0 gives 0.2 a frame and devY 100 gives
        // 0.3. The drift counts frames, while the wing animation below uses the elapsed time.
        b->x -= (devY / 100 + 2) / 10;
        // A bird that has left on the left side comes back in from the right at the same height.
        if (b->x < -10) b->x = 630;
        b->updateFrame(elapsed);
    }
    lastTime_ = now;
}

void Intro::keyDown(int code) {
    // A key the focus has used stops here, so that one press cannot both move the focus and act on
    // the map.
    if (!ScreenFlow::touchInput && MenuFocus::route(code)) return;
    if (mapKeys_ && mapShown()) gameMap->kDown(code);
}

void Intro::hovered(rt::Event& e) {
    if (dynamic_cast<MButton*>(e.target)) rt::Runtime::get().sound().play(HOVER_SOUND, 50, 1);
}

void Intro::pressed(rt::Event& e) {
    // The nearest object up from the target that the menu knows.
    for (auto* t = dynamic_cast<rt::DisplayObject*>(e.target); t && t != this; t = t->parent()) {
        if (t == helpBtn.get()) {
            showScreen(Instruction::make());
            GA::trackPageview("/instruction");
            return;
        }
        if (t == creditBtn.get()) {
            showScreen(Credit::make());
            GA::trackPageview("/credit");
            return;
        }
        if (t == moreBtn.get()) {
            svc::Services::browser().openUrl(svc::Settings::promotionSiteUrl() + "?src=tezrin_menu");
            return;
        }
        if (t == mute_.get()) {
            toggleMute();
            return;
        }
        // Matching by type lets the back button of whichever screen is open close it, without the
        // menu knowing that screen's class.
        if (dynamic_cast<BackButton*>(t)) {
            closeScreen();
            entranceAnimation();
            GA::trackPageview("/");
            return;
        }
        if (t == playBtn.get()) {
            showGameMap();
            return;
        }
        if (t == optionsBtn.get()) {
            showScreen(OptionsScreen::make());
            GA::trackPageview("/options");
            return;
        }
        if (t == quitBtn.get()) {
            askToQuit();
            return;
        }
    }
}

void Intro::toggleMute() {
    auto& snd = rt::Runtime::get().sound();
    // The flag is static in ScreenFlow, so the choice outlives this menu, and build() reads it to
    // pick the icon's first frame.
    if (!ScreenFlow::mute) {
        ScreenFlow::mute = true;
        mute_->singleFrame(2);
        snd.setGlobalVolume(0);
        GA::trackEvent("game", "settings", "mute", 1);
    } else {
        ScreenFlow::mute = false;
        mute_->singleFrame(1);
        snd.setGlobalVolume(1);
        GA::trackEvent("game", "settings", "unmute", 1);
    }
}

void Intro::showScreen(const std::shared_ptr<rt::DisplayObject>& s) {
    // At most one screen is held in over_: opening another takes the former away at once, without
    // a fade.
    if (over_ && over_->parent()) over_->parent()->removeChild(over_.get());
    addChild(s);
    over_ = s;
}

void Intro::closeScreen() {
    if (!over_) return;
    auto s = over_;
    // Forgetting the screen before the fade means that a new one opened meanwhile is not mistaken
    // for it; the leaving screen removes itself when its tween completes.
    over_.reset();
    rt::TweenOptions o;
    std::weak_ptr<rt::DisplayObject> w = s;
    o.onComplete = [w] {
        // The weak pointer covers a screen that is already gone, and the parent test one that was
        // taken off in some other way.
        if (auto bird = w.lock(); bird && bird->parent()) bird->parent()->removeChild(bird.get());
    };
    // Keys and presses belong to the menu again at once, not after the fade.
    s->mouseEnabled = false;
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(s.get())) c->mouseChildren = false;
    rt::Runtime::get().tweens().to(s, 0.5, {{rt::Prop::Alpha, 0}}, o);
    focus_.clear();
}

QuitQuestion* Intro::quitQuestion() const {
    // The pointer alone does not prove the question is open; it must also still be a child of this
    // menu.
    return question_ && question_->parent() == this ? question_.get() : nullptr;
}

void Intro::askToQuit() {
    // Does nothing while a question is open or when the menu has no visible quit button, so the
    // back key cannot stack up questions.
    if (quitQuestion() || !quitBtn || !quitBtn->visible) return;
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    question_ = QuitQuestion::make([this, w] {
        // The callback may come after the menu is gone, so the weak pointer is tested before any
        // member is touched.
        if (w.expired()) return;
        question_.reset();
    });
    addChild(question_);
}

bool Intro::parentOfMap() const { return gameMap->parent() == this; }

int Intro::stageIndex() const { return gameMap ? gameMap->stageIndex() : 0; }

// Puts the map on top and gives it the keys. Like hideGameMap(), it uses gameMap unchecked, so
// neither may be called after destroy().
void Intro::showGameMap() {
    addChild(gameMap);
    mapKeys_ = true;
    rt::Runtime::get().stage().focus = this;
    gameMap->reset();
    tezrinGame.stopBgSound();
    auto& ads = svc::Services::interstitials();
    if (ads.isReady()) {
        ads.show();
    } else if (!interstitialsSetUp_) {
        interstitialsSetUp_ = true;
        ads.setPublisherKey(svc::Settings::interstitialPublisherKey());
        ads.fetch();
    }
}

void Intro::hideGameMap() {
    if (gameMap->parent()) gameMap->parent()->removeChild(gameMap.get());
    mapKeys_ = false;
    entranceAnimation();
    tezrinGame.playBgSound();
    // Sent last, when the map is off and the menu's own state is settled again, so listeners see
    // the menu as it will stay.
    dispatch(ScreenFlow::BACK_To_MENU, true);
}

void Intro::setStage(int index) {
    if (gameMap) gameMap->setStage(index);
}

void Intro::reset() {
    if (gameMap) gameMap->reset();
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    // The map's keys come back only after 1000 ms, and only if the menu still exists and is on the
    // stage. The expiry test has to stand first, because onStage() reads the object.
    Delayer::delay(1000, [w, this] {
        if (!w.expired() && onStage()) mapKeys_ = true;
    });
}

// Lets go of the map and of the stage listeners. Afterwards gameMap is null, which setStage(),
// reset(), stageIndex() and mapShown() allow for.
void Intro::destroy() {
    if (gameMap) {
        gameMap->destroy();
        if (gameMap->parent()) gameMap->parent()->removeChild(gameMap.get());
        gameMap.reset();
    }
    mapKeys_ = false;
    rt::Runtime::get().stage().offAll(this);
}
