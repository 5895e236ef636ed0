/*
 * Fills the registry with makers for items, containers, scenery, fires and effects. Kinds that
 * need only the level go through simple(), the two fires share fire(), and the rest have their own
 * lambda because their constructors differ. Optional row values are read through arg(), so a short
 * row still gives a complete object.
 */
#include "level/ItemObjects.h"

#include <type_traits>

#include "game/World.h"
#include "level/WorldObjectRegistry.h"
#include "game/item/BlueCoin.h"
#include "game/item/Coin.h"
#include "game/item/Coin2.h"
#include "game/item/Door.h"
#include "game/item/Drum.h"
#include "game/item/DrumGoblin.h"
#include "game/item/ExitKey.h"
#include "game/item/Heart.h"
#include "game/item/Help.h"
#include "game/item/HelpCoin.h"
#include "game/item/HelpScore.h"
#include "game/item/Lamp.h"
#include "game/item/Particle.h"
#include "game/item/Plop.h"
#include "game/item/Power.h"
#include "game/item/SpringBox.h"
#include "game/item/WaterFountain.h"
#include "game/trap/fire/Fire.h"
#include "game/trap/fire/Fire2.h"

namespace {

// Tests the size before indexing, so a row with too few values yields the fallback instead of
// reading past the end.
double arg(const PlacementRow& row, std::size_t i, double fallback) {
    return row.args.size() > i ? row.args[i] : fallback;
}

template <class T>
void simple(const char* cls) {
    WorldObjectRegistry::add(cls, [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<T>(&level), row);
    });
}

// A fire row gives its flames, width and height.
template <class T>
void fire(const char* cls) {
    // Each value falls back on its own: a row with the single value 30 makes 30 flames, 20 wide
    // and 50 high. The flame count is cut to a whole number, so 30.9 also gives 30.
    WorldObjectRegistry::add(cls, [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(
            std::make_shared<T>(&level, int(arg(row, 0, 50)), arg(row, 1, 20), arg(row, 2, 50)), row);
    });
}
}  // namespace

void ItemObjects::registerAll() {
    using R = WorldObjectRegistry;
    simple<Coin>("Coin");
    simple<BlueCoin>("BlueCoin");
    simple<Heart>("Heart");
    simple<Power>("Power");
    simple<Lamp>("Lamp");
    simple<ExitKey>("ExitKey");
    simple<Help>("Help");
    simple<HelpCoin>("HelpCoin");
    simple<HelpScore>("HelpScore");
    simple<Door>("Door");
    // A drum row may give its coin count.
    R::add("Drum", [](World& level, const PlacementRow& row) {
        // With no value in the row the count is 5.
        return WorldObjectRegistry::placed(std::make_shared<Drum>(&level, int(arg(row, 0, 5))), row);
    });
    simple<DrumGoblin>("DrumGoblin");
    simple<SpringBox>("SpringBox");
    R::add("WaterFountain", [](World&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<WaterFountain>(), row);
    });
    fire<Fire>("Fire");
    fire<Fire2>("Fire2");
    // A row's first value makes the sparkle silent.
    R::add("Coin2", [](World& level, const PlacementRow& row) {
        // A row without values gives 0 != 0, which is false, so the sparkle is silent only when a
        // nonzero value is given.
        return WorldObjectRegistry::placed(Coin2::make(&level, arg(row, 0, 0) != 0), row);
    });
    simple<Plop>("Plop");
    simple<Particle>("Particle");
}
