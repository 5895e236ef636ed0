/*
 * Decides what happens when the hero touches a collectible, from the effect on screen to the
 * count, the panel and the level's goal. Coins run through countCoin(), which at its thresholds
 * grants an extra life or starts the exit key's presentation; the key becomes collectible only
 * when that animation ends. Once the hero holds both key and lamp, the enemies return and the door
 * is shown again, and atDoor() lets the hero through. Steps that must wait go through later(),
 * which drops them if the level or its hero is gone.
 */
#include "level/LevelPickups.h"

#include <memory>

#include "data/GameData.h"
#include "game/HeroBody.h"
#include "game/Panel.h"
#include "game/item/DoorBase.h"
#include "game/item/ExitKey.h"
#include "game/item/GameItem.h"
#include "game/item/HeartRemoved.h"
#include "game/item/Help.h"
#include "game/item/Lamp.h"
#include "game/item/PointBrush.h"
#include "kit/Delayer.h"
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"
#include "level/TouchControls.h"
#include "level/WorldObjectRegistry.h"
#include "runtime/Runtime.h"

namespace {
void detach(rt::DisplayObject* obj) {
    if (obj && obj->parent()) obj->parent()->removeChild(obj);
}

void play(const char* sound) { rt::Runtime::get().sound().play(sound); }

bool holdsBoth(const HeroBody& hero) { return hero.hasItem(ExitKey::KIND) && hero.hasItem(Lamp::KIND); }
}  // namespace

LevelPickups::LevelPickups(MainGame& level, WorldList<GameItem>& items) : level_(level), items_(items) {}

std::string LevelPickups::noKeyText(int coinsToGetKey) {
    return "You do not have any exit key yet<br/>Keys will be appear after you get at least " +
        std::to_string(coinsToGetKey) + " coins";
}

// Delayed steps run on the game's clock and may find the level gone (the level owns this object,
// so a live level means a live `this`) or its hero let go.
template <class F>
void LevelPickups::later(int ms, F step) {
    std::weak_ptr<rt::DisplayObject> self = level_.weak_from_this();
    Delayer::delay(ms, [self, this, step] {
        // The lock keeps the level alive for the whole step, and the hero check lets steps such as
        // missionItemCaught() use the hero without testing again.
        auto keep = self.lock();
        if (keep && level_.getHero()) step();
    });
}

void LevelPickups::floatText(const std::string& text, double px, double py) {
    auto pop = std::make_shared<PointBrush>(text, px, py);
    level_.addAcc(pop, px, py);
    pop->start();
}

void LevelPickups::sparkle(double px, double py) {
    if (auto s = WorldObjectRegistry::createAs<GameSprite>(level_, "Coin2", px, py)) {
        s->x = px;
        s->y = py;
        level_.addTempItems(s);
    }
}

void LevelPickups::note(const std::string& title, const std::string& content) {
    level_.lifecycle().showHelp(title, content);
}

void LevelPickups::collected(GameItem& item) {
    HeroBody* hero = level_.getHero();
    // An item counts only while it is in the level's list. Each branch that consumes one takes it
    // out, so touching it again in a later frame does nothing.
    if (!hero || !items_.holds(&item)) return;
    // `item` is only a reference; this share keeps it valid after the list and the display tree
    // have let it go, and it is what the panel receives.
    auto keep = std::static_pointer_cast<GameItem>(item.shared_from_this());
    Panel* panel = level_.getPanel();
    const double px = item.x, py = item.y;
    switch (item.role()) {
        case GameItem::Role::Power:
            floatText(std::to_string(item.getValue()) + " fireballs", px, py - POP_UP_RISE);
            item.collect(*hero);
            if (panel) {
                panel->addFireBalls();
                // The touch build shows its fireball button again.
                if (TouchControls* c = level_.touchControls()) c->showButton(TouchControls::Button::A, true);
            }
            // It fades out by itself.
            items_.take(&item);
            break;
        case GameItem::Role::BlueCoin:
            sparkle(px, py - 1);
            item.collect(*hero);
            // The credits arrive one by one, the first with no delay and each next one
            // BLUE_COIN_STEP later. Each is counted as a coin of its own, so a threshold can be
            // reached in the middle of the series.
            for (int k = 0; k < BLUE_COIN_CREDITS; ++k)
                later(k * BLUE_COIN_STEP, [this, px, py] { blueCoinCredit(px, py - 1); });
            items_.take(&item);
            detach(&item);
            break;
        case GameItem::Role::Coin:
            sparkle(px, py - 1);
            items_.take(&item);
            countCoin(item, px);
            detach(&item);
            if (panel) panel->addCoin(keep);
            break;
        case GameItem::Role::Heart: {
            item.collect(*hero);
            auto burst = std::make_shared<HeartRemoved>();
            level_.addAcc(burst, px, py - 1);
            burst->start();
            // It spins away by itself.
            items_.take(&item);
            break;
        }
        case GameItem::Role::Note:
            // The sign is not taken from the list, so it can be read again whenever it reports
            // itself ready.
            if (auto* sign = dynamic_cast<Help*>(&item); sign && sign->isReady()) {
                sign->touchedByHero();
                level_.lifecycle().showHelp(sign->getTitle(), sign->getContent());
            }
            break;
        case GameItem::Role::ExitKey:
        case GameItem::Role::Lamp: {
            if (!item.collect(*hero)) break;  // a key not ready yet stays in play
            const bool key = item.role() == GameItem::Role::ExitKey;
            play(SND_COIN);
            items_.take(&item);
            detach(&item);
            if (panel) panel->addItem(keep);
            later(CAUGHT_STEP, [this, key] { missionItemCaught(key); });
            break;
        }
        default:
            break;
    }
}

// The thresholds look at the hero's own count, read after collect(), not at the stored "coins"
// total. They use >= with a guard: a threshold of 10 acts on the tenth coin, and exitKey_ or
// extraLiveFound_ keeps the eleventh from acting again.
void LevelPickups::countCoin(GameItem& coin, double px) {
    HeroBody* hero = level_.getHero();
    if (!hero) return;
    coin.collect(*hero);
    GameData::store("coins", GameData::retrieve("coins") + 1);
    if (hero->getCoins() >= level_.settings().numCoinsToGetKey && !exitKey_) presentKey();
    if (!extraLiveFound_ && hero->getCoins() >= level_.settings().numCoinsToGetExtraLives) {
        extraLiveFound_ = true;
        hero->addLives(1);
        // The life the text promises: the one the next death takes from and the panel shows.
        GameData::store("lives", GameData::retrieve("lives") + 1);
        floatText("Extra Live", px, hero->y - POP_UP_RISE);
        play(SND_KEY);
    }
}

// The coin made here stands in the level just long enough to be counted and is then handed to the
// panel. It never enters items_, so collected() cannot count it a second time.
void LevelPickups::blueCoinCredit(double px, double py) {
    sparkle(px, py);
    auto coin = WorldObjectRegistry::createAs<GameItem>(level_, "Coin", px, py);
    if (!coin) return;
    level_.addChild(coin);
    coin->x = coin->nextX = px;
    coin->y = coin->nextY = py;
    countCoin(*coin, px);
    detach(coin.get());
    if (Panel* panel = level_.getPanel()) panel->addCoin(coin);
}

// Finds how far above the hero the key can come to rest, trying the full KEY_RISE first and then
// lower in equal steps. A height fits if the top edge and both sides of the key's square are free,
// each side being sampled at top, middle and bottom. Only the resting place is tested, not the way
// up; 0 means that no height fits and the key stays at the hero.
double LevelPickups::keyRise(double px, double py) const {
    auto roomAt = [&](double ky) {
        const double top = ky - KEY_HALF, bottom = ky + KEY_HALF;
        for (double dx : {-KEY_HALF, 0.0, KEY_HALF})
            if (!level_.isEmptyPoint(px + dx, top)) return false;
        for (double yy = top; yy <= bottom; yy += KEY_HALF)
            if (!level_.isEmptyPoint(px - KEY_HALF, yy) || !level_.isEmptyPoint(px + KEY_HALF, yy)) return false;
        return true;
    };
    for (double rise = KEY_RISE; rise > 0; rise -= KEY_RISE_STEP)
        if (roomAt(py - rise)) return rise;
    return 0;
}

void LevelPickups::presentKey() {
    level_.lifecycle().presentKey();
    HeroBody* hero = level_.getHero();
    if (!hero || exitKey_) return;
    level_.pauseAllObjects();
    auto key = WorldObjectRegistry::createAs<GameItem>(level_, "ExitKey", hero->x, hero->y);
    if (!key) return;
    exitKey_ = key;
    // The key is only a child of the level for now. As it is not in items_, the hero standing on
    // it cannot collect it before keyThrown().
    level_.addChild(key);
    key->x = key->nextX = hero->x;
    key->y = key->nextY = hero->y;
    key->rotation = 90;
    key->alpha = 0;
    auto& tw = rt::Runtime::get().tweens();
    tw.to(key, KEY_FADE_IN, {{rt::Prop::Alpha, 1}});
    tw.to(key, KEY_RISE_TIME, {{rt::Prop::Y, key->y - keyRise(hero->x, hero->y)}});
    rt::TweenOptions turn;
    turn.delay = KEY_TURN_DELAY;
    std::weak_ptr<rt::DisplayObject> self = level_.weak_from_this();
    std::weak_ptr<GameItem> thrown = key;
    // Both are held weakly: if the level, the key or the hero is gone when the turn ends, nothing
    // is thrown.
    turn.onComplete = [self, thrown, this] {
        auto l = self.lock();
        auto k = thrown.lock();
        if (l && k && level_.getHero()) keyThrown(k);
    };
    // Fade, rise and turn run side by side, and the end of the turn releases the key. The angle
    // goes from 90 to 450, one full circle, so the key ends as it began.
    tw.to(key, KEY_TURN_TIME, {{rt::Prop::Rotation, key->rotation + 360}}, turn);
    play(SND_KEY);
}

void LevelPickups::keyThrown(const std::shared_ptr<GameItem>& key) {
    // From now on a loose collectible.
    level_.lifecycle().keyPresented();
    // The rise moved only y, so nextY still holds the hero's height; without this the two
    // positions would disagree when the key joins the items.
    key->nextX = key->x;
    key->nextY = key->y;
    items_.push_back(key);
}

// Key and lamp may be caught in either order. The first catch names the item still needed and the
// second says the mission is done; these notes appear only in the first level, while the enemies
// and the door return in every level.
void LevelPickups::missionItemCaught(bool key) {
    const bool both = holdsBoth(*level_.getHero());
    if (level_.settings().firstLevel) note(key ? GOT_KEY : GOT_LAMP, both ? MISSION_DONE : key ? NOW_LAMP : NOW_KEY);
    if (!both) return;
    level_.regenerateEnemies();
    if (level_.door()) level_.door()->reShow(level_.settings().doorReturn.x, level_.settings().doorReturn.y);
}

// The door is told in every case whether the hero may pass. The level is paused only when he may;
// otherwise the first level explains what is missing, and a hero with the lamp but no key gets the
// same text as one with neither.
void LevelPickups::atDoor() {
    const HeroBody* hero = level_.getHero();
    if (!hero || !level_.door()) return;
    const bool both = holdsBoth(*hero);
    if (both)
        level_.pauseAllObjects();
    else if (level_.settings().firstLevel && hero->hasItem(ExitKey::KIND))
        note(EXIT_DOOR, NO_LAMP);
    else if (level_.settings().firstLevel)
        note(EXIT_DOOR, noKeyText(level_.settings().numCoinsToGetKey));
    level_.door()->enterHero(both);
}
