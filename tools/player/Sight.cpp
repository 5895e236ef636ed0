/*
 * Turns one frame of the running level into a Sight, a plain copy of values that stays usable
 * after the level moves on. The window's rectangle in world units is worked out first, because
 * each list is then filtered against it. The hero is read directly, without that filter.
 */
#include "Sight.h"

#include "game/HeroBody.h"
#include "game/Tezrin.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/trap/Trap.h"
#include "level/HitBox.h"
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"

namespace {
constexpr double WINDOW_W = 600, WINDOW_H = 350;

// The object's box when it is drawn inside the window.
template <class T>
bool onScreen(const T& obj, const rt::Rect& view, rt::Rect& box) {
    // The box is written only on success, so a caller's box keeps its old value when this returns
    // false.
    if (!obj.visible || obj.alpha <= 0) return false;
    const auto b = HitBox::of(obj);
    if (!b || !b->intersects(view)) return false;
    box = *b;
    return true;
}

template <class List, class On>
void gather(const List& list, const rt::Rect& view, std::vector<Seen>& out, On isOn) {
    for (const auto& o : list) {
        rt::Rect box;
        if (o && onScreen(*o, view, box)) out.push_back({o->name, box, isOn(*o)});
    }
}
}  // namespace

Sight look(const MainGame& L, long long frame, const std::string& screen, bool controls) {
    Sight s;
    s.frame = frame;
    s.screen = screen;
    s.state = L.lifecycle().state();
    s.controls = controls;
    // The level scrolls by moving itself the opposite way: at L.x = -250 the window covers world x
    // 250 to 850.
    s.view = {-L.x, -L.y, WINDOW_W, WINDOW_H};
    s.mapWidth = L.settings().mapWidth;
    s.mapHeight = L.settings().mapHeight;
    s.coinsNeeded = L.settings().numCoinsToGetKey;
    // A hero not attached to this level counts as absent, and his fields keep their defaults.
    if (const HeroBody* h = L.getHero(); h && h->parent() == &L) {
        s.hero = true;
        s.x = h->x;
        s.y = h->y;
        s.vx = h->getVtx();
        if (auto b = HitBox::of(*h)) s.heroBox = *b;
        s.onAir = h->isOnAir();
        s.crouched = h->isDrooping();
        s.facing = h->scaleX < 0 ? -1 : 1;
        s.health = h->getHealth();
        s.coins = h->getCoins();
        s.fireBalls = h->getFireBalls();
        s.hasKey = h->hasItem("ExitKey");
        s.hasLamp = h->hasItem("Lamp");
        if (auto* t = dynamic_cast<const Tezrin*>(h)) s.hurt = t->hurting();
    }
    // A dying goblin still on the screen stays in the list, with on = false.
    gather(L.enemyList(), s.view, s.goblins, [](const Enemy& e) { return e.getState() != "die"; });
    L.itemList().forEach([&](const std::shared_ptr<GameItem>& it) {
        rt::Rect box;
        // The door is left out here because it is reported on its own below.
        if (it && it.get() != L.door() && onScreen(*it, s.view, box)) s.items.push_back({it->name, box, true});
    });
    L.getSpecialItemList().forEach([&](const std::shared_ptr<SpecialItem>& c) {
        rt::Rect box;
        if (c && onScreen(*c, s.view, box)) s.containers.push_back({c->name, box, true});
    });
    gather(L.trapList(), s.view, s.fires, [](const Trap& t) { return t.isOn(); });
    gather(L.bulletList(), s.view, s.shots, [](const Bullet&) { return true; });
    if (L.door()) {
        rt::Rect box;
        // Off the window, doorBox is a default Rect, so check doorShown before using it.
        s.doorShown = onScreen(*L.door(), s.view, box);
        s.doorBox = box;
    }
    return s;
}
