#include "level/LevelPickups.h"

#include <string>

#include "level/MainGame.h"
#include "data/GameData.h"
#include "game/HeroBody.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"

bool LevelPickups::collect(MainGame& level, GameItem& item) {
    HeroBody* hero = level.hero.get();
    if (!hero) return false;
    const std::string& kind = item.name;
    if (kind == "Power") {
        hero->addFireBalls(item.getValue());
    } else if (kind == "BlueCoin" || kind == "Coin") {
        const int n = kind == "BlueCoin" ? 5 : 1;
        for (int i = 0; i < n; ++i) {
            hero->addCoin();
            GameData::store("coins", GameData::retrieve("coins") + 1);
        }
    } else if (kind == "Heart") {
        hero->addHealth(item.getValue());
    } else if ((kind == "ExitKey" || kind == "Lamp") && item.isReady()) {
        hero->addItem(kind);
    } else {
        return false;
    }
    return true;
}

void LevelPickups::atDoor(MainGame& level) {
    if (!level.hero || !level.door) return;
    const bool both = level.hero->hasItem("ExitKey") && level.hero->hasItem("Lamp");
    if (both) level.pauseAllObjects();
    level.door->enterHero(both);
}
