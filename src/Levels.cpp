// The game's levels, in the order they are played.
#include "Castle.h"
#include "City.h"
#include "Desert.h"
#include "Forest.h"
#include "level/LevelClass.h"
#include "level/HeroObjects.h"
#include "level/ItemObjects.h"

namespace {
template <class L>
LevelClass levelClass(const char* name) {
    return {name, [](TezrinGame& game) -> std::shared_ptr<LevelBase> { return std::make_shared<L>(&game); }};
}
}  // namespace

std::vector<LevelClass> gameLevels() {
    // The hero, the projectiles, the items, traps and effects take over from the registry's
    // stand-ins.
    static const bool registered = (HeroObjects::registerAll(), ItemObjects::registerAll(), true);
    (void)registered;
    return {levelClass<Desert>("Desert"), levelClass<City>("City"), levelClass<Forest>("Forest"), levelClass<Castle>("Castle")};
}
