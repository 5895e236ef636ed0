#include "level/LevelPickups.h"

#include <memory>

#include "level/MainGame.h"
#include "level/TouchControls.h"
#include "level/WorldObjectRegistry.h"
#include "data/GameData.h"
#include "game/HeroBody.h"
#include "game/item/DoorBase.h"
#include "game/item/ExitKey.h"
#include "game/item/GameItem.h"
#include "game/item/HeartRemoved.h"
#include "game/item/Help.h"
#include "game/item/Lamp.h"
#include "game/item/PointBrush.h"
#include "kit/Delayer.h"
#include "runtime/Runtime.h"

namespace {
void detach(rt::DisplayObject* obj) {
    if (obj && obj->parent()) obj->parent()->removeChild(obj);
}

void play(const char* sound) { rt::Runtime::get().sound().play(sound); }

// Delayed steps of the rules run on real time and may find the level gone or over.
template <class F>
void later(MainGame& level, int ms, F step) {
    std::weak_ptr<rt::DisplayObject> self = level.weak_from_this();
    Delayer::delay(ms, [self, step] {
        auto keep = std::dynamic_pointer_cast<MainGame>(self.lock());
        if (keep && keep->hero) step(*keep);
    });
}

bool holdsBoth(const HeroBody& hero) { return hero.hasItem(ExitKey::KIND) && hero.hasItem(Lamp::KIND); }

void note(MainGame& level, const std::string& title, const std::string& content) {
    level.showNote(std::make_shared<Help>(&level, title, content));
}
}  // namespace

std::string LevelPickups::noKeyText(int coinsToGetKey) {
    return "You do not have any exit key yet<br/>Keys will be appear after you get at least " +
        std::to_string(coinsToGetKey) + " coins";
}

void LevelPickups::floatText(MainGame& level, const std::string& text, double px, double py) {
    auto pop = std::make_shared<PointBrush>(text, px, py);
    level.addAcc(pop, px, py);
    pop->start();
}

void LevelPickups::sparkle(MainGame& level, double px, double py) {
    if (auto s = WorldObjectRegistry::createAs<GameSprite>(level, "Coin2", px, py)) {
        s->x = px;
        s->y = py;
        level.addTempItems(s);
    }
}

void LevelPickups::collected(MainGame& level, GameItem& item) {
    HeroBody* hero = level.hero.get();
    if (!hero || !level.items.holds(&item)) return;
    auto keep = std::static_pointer_cast<GameItem>(item.shared_from_this());
    const double px = item.x, py = item.y;
    switch (item.role()) {
        case GameItem::Role::Power:
            floatText(level, std::to_string(item.getValue()) + " fireballs", px, py - POP_UP_RISE);
            item.collect(*hero);
            // The panel counts them and the touch build shows its fireball button again.
            level.panelTakes(keep);
            // It fades out by itself.
            level.items.take(&item);
            break;
        case GameItem::Role::BlueCoin:
            sparkle(level, px, py - 1);
            item.collect(*hero);
            for (int k = 0; k < 5; ++k)
                later(level, k * BLUE_COIN_STEP, [px, py](MainGame& l) { addMultipleCoins(l, px, py - 1); });
            level.items.take(&item);
            detach(&item);
            break;
        case GameItem::Role::Coin:
            sparkle(level, px, py - 1);
            level.items.take(&item);
            addPanelCoin(level, item, px);
            detach(&item);
            level.panelTakes(keep);
            break;
        case GameItem::Role::Heart: {
            item.collect(*hero);
            auto burst = std::make_shared<HeartRemoved>();
            level.addAcc(burst, px, py - 1);
            burst->start();
            // It spins away by itself.
            level.items.take(&item);
            break;
        }
        case GameItem::Role::Note:
            if (auto* sign = dynamic_cast<Help*>(&item); sign && sign->isReady()) {
                sign->touchedByHero();
                level.showNote(std::static_pointer_cast<Help>(keep));
            }
            break;
        case GameItem::Role::ExitKey:
        case GameItem::Role::Lamp: {
            if (!item.collect(*hero)) break;  // a key not ready yet stays in play
            const bool key = item.role() == GameItem::Role::ExitKey;
            play(SND_COIN);
            level.items.take(&item);
            detach(&item);
            level.panelTakes(keep);
            later(level, CAUGHT_STEP, key ? heroGetKey : heroGetLamp);
            break;
        }
        default:
            break;
    }
}

void LevelPickups::addPanelCoin(MainGame& level, GameItem& coin, double px) {
    HeroBody* hero = level.hero.get();
    if (!hero) return;
    coin.collect(*hero);
    GameData::store("coins", GameData::retrieve("coins") + 1);
    if (hero->getCoins() >= level.numCoinsToGetKey && !level.exitKey) level.presentKey();
    if (!level.extraLiveFound && hero->getCoins() >= level.numCoinsToGetExtraLives) {
        level.extraLiveFound = true;
        hero->addLives(1);
        // The life the text promises: the one the next death takes from and the panel shows.
        GameData::store("lives", GameData::retrieve("lives") + 1);
        floatText(level, "Extra Live", px, hero->y - POP_UP_RISE);
        play(SND_KEY);
    }
}

void LevelPickups::addMultipleCoins(MainGame& level, double px, double py) {
    sparkle(level, px, py);
    auto coin = WorldObjectRegistry::createAs<GameItem>(level, "Coin", px, py);
    if (!coin) return;
    level.addChild(coin);
    coin->x = coin->nextX = px;
    coin->y = coin->nextY = py;
    addPanelCoin(level, *coin, px);
    detach(coin.get());
    level.panelTakes(coin);
}

double LevelPickups::keyRise(const MainGame& level, double px, double py) {
    auto roomAt = [&](double ky) {
        const double top = ky - KEY_HALF, bottom = ky + KEY_HALF;
        for (double dx : {-KEY_HALF, 0.0, KEY_HALF})
            if (!level.isEmptyPoint(px + dx, top)) return false;
        for (double yy = top; yy <= bottom; yy += KEY_HALF)
            if (!level.isEmptyPoint(px - KEY_HALF, yy) || !level.isEmptyPoint(px + KEY_HALF, yy)) return false;
        return true;
    };
    for (double rise = KEY_RISE; rise > 0; rise -= KEY_RISE_STEP)
        if (roomAt(py - rise)) return rise;
    return 0;
}

void LevelPickups::showingKey(MainGame& level) {
    HeroBody* hero = level.hero.get();
    if (!hero || level.exitKey) return;
    level.pauseAllObjects();
    auto key = WorldObjectRegistry::createAs<GameItem>(level, "ExitKey", hero->x, hero->y);
    if (!key) return;
    level.exitKey = key;
    level.addChild(key);
    key->x = key->nextX = hero->x;
    key->y = key->nextY = hero->y;
    key->rotation = 90;
    key->alpha = 0;
    auto& tw = rt::Runtime::get().tweens();
    tw.to(key, KEY_FADE_IN, {{rt::Prop::Alpha, 1}});
    tw.to(key, KEY_RISE_TIME, {{rt::Prop::Y, key->y - keyRise(level, hero->x, hero->y)}});
    rt::TweenOptions turn;
    turn.delay = KEY_TURN_DELAY;
    std::weak_ptr<rt::DisplayObject> self = level.weak_from_this();
    std::weak_ptr<GameItem> thrown = key;
    turn.onComplete = [self, thrown] {
        auto l = std::dynamic_pointer_cast<MainGame>(self.lock());
        auto k = thrown.lock();
        if (!l || !k || !l->hero) return;
        // Thrown into play: from now on a loose collectible.
        l->keyPresented();
        k->nextX = k->x;
        k->nextY = k->y;
        l->items.push_back(k);
    };
    tw.to(key, KEY_TURN_TIME, {{rt::Prop::Rotation, key->rotation + 360}}, turn);
    play(SND_KEY);
}

void LevelPickups::heroGetKey(MainGame& level) {
    const bool both = holdsBoth(*level.hero);
    if (level.firstLevel) note(level, GOT_KEY, both ? MISSION_DONE : NOW_LAMP);
    if (!both) return;
    level.regenerateEnemies();
    returnTheDoor(level);
}

void LevelPickups::heroGetLamp(MainGame& level) {
    const bool both = holdsBoth(*level.hero);
    if (level.firstLevel) note(level, GOT_LAMP, both ? MISSION_DONE : NOW_KEY);
    if (!both) return;
    level.regenerateEnemies();
    returnTheDoor(level);
}

void LevelPickups::returnTheDoor(MainGame& level) {
    if (level.door) level.door->reShow(level.doorReturn.x, level.doorReturn.y);
}

void LevelPickups::atDoor(MainGame& level) {
    if (!level.hero || !level.door) return;
    const bool both = holdsBoth(*level.hero);
    if (both)
        level.pauseAllObjects();
    else if (level.firstLevel && level.hero->hasItem(ExitKey::KIND))
        note(level, EXIT_DOOR, NO_LAMP);
    else if (level.firstLevel)
        note(level, EXIT_DOOR, noKeyText(level.numCoinsToGetKey));
    level.door->enterHero(both);
}
