/*
 * Takes a snapshot of a level as JSON. dump() only reads: it goes through the level's const
 * accessors, its lifecycle and pickups, and the static World and Enemy values, and writes one key
 * after another into the caller's object. The local helpers turn each collection into an array of
 * rows in list order, so the order of the objects is part of the result. A panel, hero or door
 * that is absent is written as null, which keeps its key present.
 */
#include "level/LevelState.h"

#include <nlohmann/json.hpp>

#include "level/MainGame.h"
#include "level/LevelCamera.h"
#include "level/LevelLifecycle.h"
#include "level/LevelPickups.h"
#include "game/Panel.h"
#include "kit/ui/ExitBtn.h"
#include "game/HeroBody.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/item/Accessories.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/trap/Trap.h"

namespace {
// buildGame() puts the door in this list too, so it gets a row here besides its own entry in
// dump().
nlohmann::json itemRows(const WorldList<GameItem>& list) {
    nlohmann::json a = nlohmann::json::array();
    list.forEach([&a](const std::shared_ptr<GameItem>& o) {
        a.push_back({{"kind", o->name}, {"x", o->x}, {"y", o->y}, {"fixed", o->fixed}, {"ready", o->isReady()}});
    });
    return a;
}

// Where a mission item is: nowhere yet, presented (over the paused game), in play, or held.
std::string missionItem(const MainGame& L, const char* kind, const GameItem* made) {
    // Held is tested first, so a hero who has the item gives "held" even if another of the same
    // kind still lies in the list.
    if (const HeroBody* h = L.getHero(); h && h->hasItem(kind)) return "held";
    bool inPlay = false;
    L.itemList().forEach([&](const std::shared_ptr<GameItem>& o) { inPlay = inPlay || o->name == kind; });
    if (inPlay) return "inPlay";
    // Made and drawn but not in the list means the item is being shown before it is thrown into
    // play. The lamp is asked about with a null made, so it can only be held, in play or none.
    if (made && made->parent()) return "presenting";
    return "none";
}

// Fits any list that range-for can walk and whose elements point to something with a name, x and
// y; it serves both the plain vector of scenery and the WorldLists.
template <class List>
nlohmann::json members(const List& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& o : list) a.push_back({{"kind", o->name}, {"x", o->x}, {"y", o->y}});
    return a;
}
// Facing is read from the sign of the horizontal scale: -1 gives "right", 1 gives "left".
nlohmann::json enemyRows(const WorldList<Enemy>& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : list)
        a.push_back({{"kind", e->name},
                     {"x", e->x},
                     {"y", e->y},
                     {"state", e->getState()},
                     {"health", e->getHealth()},
                     {"facing", e->scaleX < 0 ? "right" : "left"}});
    return a;
}
}  // namespace

void LevelState::dump(nlohmann::json& out) const {
    const MainGame& L = level_;
    out["mode"] = World::mode;
    const LevelLifecycle& life = L.lifecycle();
    out["state"] = life.state();
    out["message"] = life.onScreen();
    if (const Panel* p = L.getPanel())
        out["panel"] = {{"coins", p->coinCounter().text()},
                        {"fireBalls", p->fireCounter().text()},
                        {"exitButton", p->exitButton().visible},
                        {"muted", p->slashShown()}};
    else
        out["panel"] = nullptr;
    out["running"] = L.running();
    out["step"] = World::step;
    out["offset"] = {L.x, L.y};
    out["mapSize"] = {L.settings().mapWidth, L.settings().mapHeight};
    out["numCoinsToGetKey"] = L.settings().numCoinsToGetKey;
    out["freeCamera"] = L.camera().free();
    // createHero() makes the hero without drawing him and doorReady() adds him to the level, so
    // between the two he exists but is still written as null.
    if (const HeroBody* h = L.getHero(); h && h->parent() == &L) {
        out["hero"] = {{"x", h->x},
                       {"y", h->y},
                       {"vtx", h->getVtx()},
                       {"vt", h->getVt()},
                       {"state", h->getState()},
                       {"lives", h->getLives()},
                       {"coins", h->getCoins()},
                       {"fireBalls", h->getFireBalls()},
                       {"health", h->getHealth()},
                       {"onAir", h->isOnAir()},
                       {"drooping", h->isDrooping()},
                       {"shielded", h->isShielded()},
                       {"items", h->heldItems()}};
    } else
        out["hero"] = nullptr;
    if (L.door())
        out["door"] = {{"x", L.door()->x}, {"y", L.door()->y}, {"ready", L.door()->isReady()}, {"visible", L.door()->visible}};
    else
        out["door"] = nullptr;
    out["gameSec"] = life.gameSec();
    out["enemies"] = enemyRows(L.enemyList());
    // A static counter of the Enemy class, not the length of the rows above; the two are separate
    // values.
    out["enemyCount"] = Enemy::count;
    out["items"] = itemRows(L.itemList());
    nlohmann::json containers = nlohmann::json::array();
    L.getSpecialItemList().forEach([&containers](const std::shared_ptr<SpecialItem>& s) {
        containers.push_back({{"kind", s->name}, {"x", s->x}, {"y", s->y}, {"health", s->getHealth()}});
    });
    out["specialItems"] = containers;
    nlohmann::json traps = nlohmann::json::array();
    for (const auto& t : L.trapList())
        traps.push_back({{"kind", t->name}, {"x", t->x}, {"y", t->y}, {"on", t->isOn()}});
    out["traps"] = traps;
    out["exitKey"] = missionItem(L, "ExitKey", L.pickups().exitKey().get());
    out["lamp"] = missionItem(L, "Lamp", nullptr);
    out["extraLiveFound"] = L.pickups().extraLiveFound();
    out["completed"] = L.completed();
    // Tells only whether a note is there, not what it says.
    out["note"] = life.note() ? nlohmann::json(true) : nlohmann::json(false);
    out["accessories"] = members(L.accessoryList());
    out["heroBullets"] = members(L.heroBulletList());
    out["bullets"] = members(L.bulletList());
    out["explosionList"] = members(L.explosionList());
    // Only the sizes of these two lists are written, so a member that moves leaves no trace in the
    // dump.
    out["otherItems"] = L.otherItems().size();
    out["tmpItems"] = L.tmpItems().size();
}
