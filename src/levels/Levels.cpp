// The game's levels, in the order they are played: the order of their tables.
#include "levels/LevelTables.h"
#include "levels/LevelClasses.h"
#include "level/LevelClass.h"
#include "level/EnemyObjects.h"
#include "level/HeroObjects.h"
#include "level/PanelObjects.h"
#include "level/ItemObjects.h"

std::vector<LevelClass> gameLevels() {
    // The hero, the projectiles, the enemies, the items, traps and effects and the panel.
    static const bool registered = (HeroObjects::registerAll(), EnemyObjects::registerAll(), ItemObjects::registerAll(),
                                    PanelObjects::registerAll(), true);
    (void)registered;
    std::vector<LevelClass> out;
#define TEZRIN_ADD_LEVEL(Level)                                                                         \
    out.push_back({levelTables()[Level::INDEX].levelName,                                                \
                   [](LevelHost& game) -> std::shared_ptr<LevelBase> { return std::make_shared<Level>(&game); }});
    TEZRIN_LEVEL_CLASSES(TEZRIN_ADD_LEVEL)
#undef TEZRIN_ADD_LEVEL
    return out;
}

const LevelTables* findLevelTables(std::string_view levelName) {
    for (const LevelTables& t : levelTables())
        if (t.levelName == levelName) return &t;
    return nullptr;
}
