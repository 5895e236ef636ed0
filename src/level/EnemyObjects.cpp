/*
 * Gives the registry one maker per enemy class; each maker builds its enemy on the level it is
 * handed and puts it at the row's position.
 */
#include "level/EnemyObjects.h"

#include "game/enemy/BazzokaGoblin.h"
#include "game/enemy/FatGoblin.h"
#include "game/enemy/FatGoblinRed.h"
#include "game/enemy/GreenGoblin.h"
#include "game/enemy/KnifeGoblin.h"
#include "game/enemy/Meteor.h"
#include "game/enemy/RedGoblin.h"
#include "game/enemy/SandGoblin.h"
#include "game/enemy/SwordGoblin.h"
#include "game/World.h"
#include "level/WorldObjectRegistry.h"

namespace {
template <class T>
void enemy(const char* cls) {
    WorldObjectRegistry::add(cls, [](World& level, const PlacementRow& row) {
        auto e = std::make_shared<T>(&level);
        // Both the current and the next position are set, so the enemy does not start with a
        // pending move away from its row's place. The row's args are not read here.
        e->x = e->nextX = row.x;
        e->y = e->nextY = row.y;
        return e;
    });
}
}  // namespace

void EnemyObjects::registerAll() {
    enemy<GreenGoblin>("GreenGoblin");
    enemy<RedGoblin>("RedGoblin");
    enemy<SandGoblin>("SandGoblin");
    enemy<SwordGoblin>("SwordGoblin");
    enemy<KnifeGoblin>("KnifeGoblin");
    enemy<BazzokaGoblin>("BazzokaGoblin");
    enemy<FatGoblin>("FatGoblin");
    enemy<FatGoblinRed>("FatGoblinRed");
    enemy<Meteor>("Meteor");
}
