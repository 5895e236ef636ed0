/*
 * Registers a factory that builds the HUD panel for the given level and starts it, ignoring the
 * placement row.
 */
#include "level/PanelObjects.h"

#include "game/Panel.h"
#include "game/World.h"
#include "level/WorldObjectRegistry.h"

void PanelObjects::registerAll() {
    WorldObjectRegistry::add("Panel", [](World& level, const PlacementRow&) -> std::shared_ptr<rt::DisplayObject> {
        auto p = std::make_shared<Panel>(level);
        p->start();
        return p;
    });
}
