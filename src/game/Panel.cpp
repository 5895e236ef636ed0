/*
 * Shows the hero's coins and fireballs, the lives and score, the sound and exit buttons and short
 * announcements. The constructor builds the parts, start connects input and the frame handler, and
 * eFrame then keeps the numbers current. Coins and fireballs are read from the hero, lives and
 * score from GameData. Picked-up sprites are moved from the level onto the panel and fly to their
 * place, with the counters changing on a delay to match. Delayed callbacks hold a weak pointer to
 * the panel and do nothing once it is gone.
 */
#include "game/Panel.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameValues.h"
#include "game/HeroBody.h"
#include "game/PanelItem.h"
#include "game/World.h"
#include "kit/Delayer.h"
#include "kit/Press.h"
#include "kit/TextHelper.h"
#include "kit/analytics/GA.h"
#include "runtime/Runtime.h"
#include "kit/ui/ExitBtn.h"

namespace {
// Only the address matters: it is the key under which the panel registers its listeners, so that
// spriteRemoved can drop them all without touching those of others.
const char kPanel = 0;
const void* const PANEL = &kPanel;

std::shared_ptr<rt::TextField> counter(double px, double size = 12) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_CMONNEAR";
    f.size = size;
    f.color = Panel::COUNTER_COLOR;
    t->setDefaultTextFormat(f);
    t->setBoxSize(100, 20);
    t->x = px;
    t->y = 12;
    t->mouseEnabled = false;
    return t;
}
}  // namespace

Panel::Panel(World& level) : main(&level) {
    auto& assets = rt::Runtime::get().assets();
    // Without the sheet only the background is left out; the counters and buttons are still built.
    if (assets.hasBitmap(SHEET)) {
        tileSheet = assets.bitmap(SHEET);
        gridWidth = 600;
        gridHeight = 40;
        align = ALIGN_TL;
        drawObject();
        gotoFrame(1);
    }
    auto icon = [this](int k, double px) {
        auto p = std::make_shared<PanelItem>(k);
        p->x = px;
        addPart(p);
        return p;
    };
    coinHilite = icon(5, 10);
    coinHilite->alpha = 0;
    coinImg = icon(2, 11);
    mul = icon(6, 16);
    coinTxt = counter(44);
    addPart(coinTxt);
    fireImgHilite = icon(4, 80);
    fireImgHilite->alpha = 0;
    fireImg = icon(3, 83);
    fireTxt = counter(123);
    addPart(fireTxt);
    // Lives and score: a dark plate of the boards' brown, so the numbers read over any sky.
    plate_ = std::make_shared<rt::Shape>();
    plate_->graphics.lineStyle(2, 0x3B2210, 1);
    plate_->graphics.beginFill(0x6B4226, 0.92);
    plate_->graphics.drawRoundRect(PLATE_X, PLATE_Y, PLATE_W, PLATE_H, 10);
    plate_->graphics.endFill();
    plate_->mouseEnabled = false;
    addPart(plate_);
    lifeImg = icon(1, PLATE_X - 2);  // the heart
    lifeImg->mouseEnabled = false;
    livesTxt = counter(PLATE_X + 36, 14);
    livesTxt->y = 10;
    addPart(livesTxt);
    scoreTxt = counter(PLATE_X + 62, 14);
    scoreTxt->y = 10;
    addPart(scoreTxt);
    muteImg = icon(8, 540);
    muteSlash = icon(9, 540);
    // The slash lies at the button's own x, so it must let the pointer through: otherwise, once
    // shown by hovering, it could take the clicks meant for the button.
    muteSlash->mouseEnabled = false;
    exitBtn = std::make_shared<ExitBtn>();
    exitBtn->x = 510;
    exitBtn->y = muteImg->y;
    exitBtn->visible = false;
    addPart(exitBtn);
    // The mute flag outlives the panel, so a new panel has to take over the current setting. This
    // needs muteSlash, and the setters below need their text fields, so they come last.
    applySound();
    setCoins();
    setFireBalls();
    setLivesAndScore();
}

void Panel::start() {
    // weak_from_this is empty until a shared_ptr owns the object, so start cannot be called from
    // the constructor: the lock below would fail and the exit button would stay hidden.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::Runtime::get().tweens().delayedCall(EXIT_DELAY, [self, this] {
        if (self.lock()) exitBtn->visible = true;
    });
    exitBtn->on(press::clickEvent(), PANEL, [this](rt::Event&) {
        // Hidden, the button takes no click; this guards a click sent to it anyway.
        if (exitBtn->visible && main) main->backToMain();
    });
    // Hovering previews the slash while sound is on. When muted, the slash already shows the state
    // and must not vanish as the pointer leaves.
    muteImg->on(rt::ev::MOUSE_OVER, PANEL, [this](rt::Event&) {
        if (!GameValues::mute) muteSlash->visible = true;
    });
    muteImg->on(rt::ev::MOUSE_OUT, PANEL, [this](rt::Event&) {
        if (!GameValues::mute) muteSlash->visible = false;
    });
    muteImg->on(press::downEvent(), PANEL, [this](rt::Event&) { muteDown(); });
    listenEFrame();
}

GameSprite& Panel::soundButton() const { return *muteImg; }
bool Panel::slashShown() const { return muteSlash->visible; }

void Panel::applySound() {
    muteSlash->visible = GameValues::mute;
    rt::Runtime::get().sound().setGlobalVolume(GameValues::mute ? 0 : 1);
}

void Panel::muteDown() {
    GameValues::mute = !GameValues::mute;
    // Runs after the flag is flipped, since it derives both the slash and the global volume from
    // it.
    applySound();
    GA::trackEvent("game", "settings", GameValues::mute ? "mute" : "unmute", 1);
}

void Panel::setCoins() {
    // No level or no hero shows as 0, which also covers the time after spriteRemoved has cleared
    // main.
    HeroBody* h = main ? main->getHero() : nullptr;
    coinTxt->setText(std::to_string(h ? h->getCoins() : 0));
}

void Panel::setFireBalls() {
    HeroBody* h = main ? main->getHero() : nullptr;
    fireTxt->setText(std::to_string(h ? h->getFireBalls() : 0));
}

void Panel::setLivesAndScore() {
    // A negative count is shown as x0. As this runs each frame, the texts are set only when they
    // differ.
    const std::string lives = "x" + std::to_string(std::max(0, int(GameData::retrieve("lives"))));
    const std::string score = "Score " + std::to_string(GameData::retrieve("score"));
    if (livesTxt->text() != lives) livesTxt->setText(lives);
    if (scoreTxt->text() != score) scoreTxt->setText(score);
}

void Panel::announce(const std::string& text) {
    auto& tw = rt::Runtime::get().tweens();
    // A new announcement replaces the one before it. The old label may already have faded out and
    // left the tree while line_ still holds it, hence the parent check.
    if (line_) {
        tw.killTweensOf(line_.get());
        if (line_->parent()) line_->parent()->removeChild(line_.get());
    }
    line_ = TextHelper::createLabel(text, 22, 0xFFF2A8, "_arabolic", true);
    line_->mouseEnabled = false;
    rt::BitmapFilter edge;
    edge.type = rt::BitmapFilter::Type::Glow;
    edge.color = 0x3B2210;
    edge.blurX = edge.blurY = 4;
    edge.strength = 4;
    line_->filters.push_back(edge);
    // Centres the label in the window: a box 200 wide in the 600 units starts at x = 200.
    line_->x = (GameValues::gameWidth - line_->boxWidth()) / 2;
    line_->y = LINE_Y;
    line_->alpha = 0;
    addChild(line_);
    tw.to(line_, 0.3, {{rt::Prop::Alpha, 1}});
    rt::TweenOptions gone;
    gone.delay = LINE_SHOWN;
    // A weak pointer, so that the callback does not itself keep the label alive.
    std::weak_ptr<rt::TextField> w = line_;
    gone.onComplete = [w] {
        if (auto l = w.lock(); l && l->parent()) l->parent()->removeChild(l.get());
    };
    tw.to(line_, 0.5, {{rt::Prop::Alpha, 0}}, gone);
}

void Panel::takeOver(GameSprite& s) const {
    // Adds the offset of the panel's parent to turn a level position into a panel position: with
    // the parent at x = -300, a sprite at 450 lands at 150. The caller must hold a shared_ptr to
    // the sprite, as removeChild may release the tree's reference.
    const double lx = parent() ? parent()->x : 0, ly = parent() ? parent()->y : 0;
    const double wx = s.x + lx, wy = s.y + ly;
    if (s.parent()) s.parent()->removeChild(&s);
    s.x = wx;
    s.y = wy;
}

void Panel::addCoin(const std::shared_ptr<GameSprite>& coin) {
    if (!coin) return;
    takeOver(*coin);
    addChild(coin);
    coin->alpha = 0.6;
    coin->playFrames({1, 2, 3, 4}, true);
    flying_.push_back(coin);
    // Holds back the catch-up in eFrame, which would otherwise raise the number before the coin
    // has arrived.
    lastCoinAt_ = rt::getTimer();
    auto& tw = rt::Runtime::get().tweens();
    rt::TweenOptions lin;
    lin.ease = rt::Ease::Linear;
    rt::TweenOptions gone = lin;
    std::weak_ptr<GameSprite> c = coin;
    gone.onComplete = [c] {
        if (auto s = c.lock(); s && s->parent()) s->parent()->removeChild(s.get());
    };
    // Runs slightly longer than the vertical tween, so the coin is removed only after both axes
    // have reached the icon.
    tw.to(coin, 0.51, {{rt::Prop::X, coinImg->x + 12}}, gone);
    tw.to(coin, 0.5, {{rt::Prop::Y, coinImg->y + 28}}, lin);
    rt::TweenOptions on;
    on.delay = 0.5;
    // The glow starts as the coin arrives at 0.5 s, is full at 0.8 s and is gone at 1.1 s.
    tw.to(coinHilite, 0.3, {{rt::Prop::Alpha, 1}}, on);
    rt::TweenOptions off;
    off.delay = 0.8;
    tw.to(coinHilite, 0.3, {{rt::Prop::Alpha, 0}}, off);
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    // The number changes as the coin arrives.
    Delayer::delay(COUNT_DELAY, [self, this] {
        if (self.lock()) setCoins();
    });
}

void Panel::addItem(const std::shared_ptr<GameSprite>& item) {
    if (!item) return;
    takeOver(*item);
    addChild(item);
    rt::Runtime::get().tweens().to(item, 1, {{rt::Prop::X, itemX}, {rt::Prop::Y, itemY}, {rt::Prop::Rotation, 0}});
    // The slot is moved on at once, not on arrival, so an item picked up while another is still
    // flying heads for its own place.
    itemX += itemSpace;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    std::weak_ptr<GameSprite> it = item;
    // A trail of silent sparkles behind the item as it flies.
    for (int ms = 0; ms <= 80; ms += 20)
        Delayer::delay(ms, [self, it, this] {
            auto s = it.lock();
            if (!self.lock() || !s || !main) return;
            // The reverse of takeOver: the item is in panel coordinates but the sparkle belongs to
            // the level, so the parent's offset is subtracted.
            const double lx = parent() ? parent()->x : 0, ly = parent() ? parent()->y : 0;
            auto spark = std::dynamic_pointer_cast<GameSprite>(main->create("Coin2", s->x - lx, s->y - 6 - ly, {1}));
            if (!spark) return;
            spark->x = s->x - lx;
            spark->y = s->y - 6 - ly;
            main->addTempItems(spark);
        });
}

void Panel::addFireBalls() {
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    Delayer::delay(COUNT_DELAY, [self, this] {
        if (!self.lock()) return;
        setFireBalls();
        // Three flashes of the glow, 0.2 s each way.
        auto& tw = rt::Runtime::get().tweens();
        // Pairs of delay in seconds and target alpha. Each 0.2 s tween ends before the next begins
        // 0.3 s later, and the last one leaves the glow dark.
        const double steps[][2] = {{0, 1}, {0.3, 0}, {0.6, 1}, {0.9, 0}, {1.2, 1}, {1.5, 0}, {1.8, 0}};
        for (const auto& s : steps) {
            rt::TweenOptions o;
            o.delay = s[0];
            tw.to(fireImgHilite, 0.2, {{rt::Prop::Alpha, s[1]}}, o);
        }
    });
}

void Panel::updateFireBalls() { setFireBalls(); }

void Panel::eFrame(rt::Event&) {
    // Lives and score are polled here, so code that changes them in GameData need not tell the
    // panel.
    setLivesAndScore();
    // However the hero came by his coins, the counter catches up once no coin is on its way in.
    if (rt::getTimer() - lastCoinAt_ >= COUNT_DELAY) {
        HeroBody* h = main ? main->getHero() : nullptr;
        if (h && coinTxt->text() != std::to_string(h->getCoins())) setCoins();
    }
    // Flying coins turn as they fly, also while the level is paused.
    flying_.erase(std::remove_if(flying_.begin(), flying_.end(),
                                 [](const std::weak_ptr<GameSprite>& w) {
                                     auto s = w.lock();
                                     return !s || !s->parent();
                                 }),
                  flying_.end());
    for (auto& w : flying_)
        if (auto s = w.lock()) s->updateFrame(int(rt::Clock::VIRTUAL_STEP_MS));
}

void Panel::spriteRemoved(rt::Event& e) {
    GameSprite::spriteRemoved(e);
    // Only the panel's own removal disconnects it; an event whose target is another object, such
    // as a part, must leave the buttons working.
    if (e.target != this) return;
    muteImg->offAll(PANEL);
    exitBtn->offAll(PANEL);
    // From here the exit click and any pending sparkles find no level and do nothing.
    main = nullptr;
}
