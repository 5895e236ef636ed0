/*
 * Keeps one table from class name to sheet, cell size, registration and body box. It is built on
 * the first call and never changed, so returned pointers stay valid; an unlisted name gives null,
 * which callers must test.
 */
#include "game/standin/StandInLook.h"

#include <map>

const StandInLook* standInLook(const std::string& cls) {
    // GreenGoblin reads as a 50 x 50 cell registered at its bottom edge with a 20 x 40 box, which
    // StandIn turns into sides -10 and 10, top -40, bottom 0.
    static const std::map<std::string, StandInLook> looks = {
        // Enemies
        {"GreenGoblin", {"goblin_green", 50, 50, false, 20, 40}},
        {"RedGoblin", {"goblin_red", 50, 50, false, 20, 40}},
        {"SandGoblin", {"goblin_sand", 50, 50, false, 20, 40}},
        {"SwordGoblin", {"goblin_sword", 70, 50, false, 20, 40}},
        {"KnifeGoblin", {"goblin_knife", 50, 50, false, 20, 40}},
        {"BazzokaGoblin", {"goblin_bazooka", 50, 50, false, 20, 40}},
        {"FatGoblin", {"fat_goblin_green", 55, 40, false, 30, 35}},
        {"FatGoblinRed", {"fat_goblin_red", 55, 40, false, 30, 35}},
        {"Meteor", {"meteor", 12, 12, true, 10, 10}},
        // The hero
        {"Tezrin", {"hero", 50, 62, false, 20, 55}},
        // Projectiles
        {"FireBall", {"bullet_fireball", 50, 18, true, 14, 10}},
        {"Stone", {"bullet_stone", 25, 25, true, 10, 10}},
        {"Knife", {"bullet_knife", 20, 8, true, 20, 5}},
        {"BazzokaBullet", {"bullet_bazooka", 40, 10, true, 20, 5}},
        {"Bullet2", {"bullet_2", 25, 25, true, 20, 20}},
        {"GuleBullet", {"bullet_gule", 50, 18, true, 14, 10}},
    };
    auto it = looks.find(cls);
    return it == looks.end() ? nullptr : &it->second;
}
