// The game's levels, in the order they are played.
#include "levels/Castle.h"
#include "levels/City.h"
#include "levels/Desert.h"
#include "levels/Forest.h"
#include "level/LevelClass.h"
#include "level/EnemyObjects.h"
#include "level/HeroObjects.h"
#include "level/PanelObjects.h"
#include "level/ItemObjects.h"

namespace {
template <class L>
LevelClass levelClass(const char* name) {
    return {name, [](LevelHost& game) -> std::shared_ptr<LevelBase> { return std::make_shared<L>(&game); }};
}
}  // namespace

std::vector<LevelClass> gameLevels() {
    // The hero, the projectiles, the enemies, the items, traps and effects and the panel take over
    // from the registry's stand-ins.
    static const bool registered = (HeroObjects::registerAll(), EnemyObjects::registerAll(), ItemObjects::registerAll(),
                                    PanelObjects::registerAll(), true);
    (void)registered;
    return {levelClass<Desert>("Desert"), levelClass<City>("City"), levelClass<Forest>("Forest"),
            levelClass<Castle>("Castle")};
}
