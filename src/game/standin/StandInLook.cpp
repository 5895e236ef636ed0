#include "game/standin/StandInLook.h"

#include <map>

const StandInLook* standInLook(const std::string& cls) {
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
        // Collectibles and the door
        {"Coin", {"coin", 17, 16, false, 15, 15}},
        {"BlueCoin", {"coin_blue", 17, 16, false, 15, 15}},
        {"Heart", {"heart", 25, 25, false, 25, 25}},
        {"Power", {"", 16, 16, false, 16, 16}},
        {"Lamp", {"lamp", 40, 24, true, 38, 24}},
        {"ExitKey", {"exit_key", 40, 40, true, 40, 40}},
        {"Help", {"help_sign", 25, 25, false, 25, 25}},
        {"HelpCoin", {"help_sign", 25, 25, false, 25, 25}},
        {"HelpScore", {"help_sign", 25, 25, false, 25, 25}},
        {"Door", {"door", 40, 66, false, 40, 66}},
        // Containers
        {"Drum", {"drum", 35, 35, false, 35, 30}},
        {"DrumGoblin", {"drum_goblin", 35, 35, false, 35, 30}},
        {"SpringBox", {"spring_box", 50, 50, false, 50, 50}},
        // Traps and scenery
        {"Fire", {"fire_dot", 12, 12, true, 20, 50}},
        {"Fire2", {"fire_dot", 12, 12, true, 20, 50}},
        {"WaterFountain", {"water_fountain", 100, 100, false, 100, 100}},
        // The hero
        {"Tezrin", {"hero", 50, 62, false, 20, 55}},
        // Projectiles
        {"FireBall", {"bullet_fireball", 50, 18, true, 14, 10}},
        {"Stone", {"bullet_stone", 25, 25, true, 10, 10}},
        {"Knife", {"bullet_knife", 20, 8, true, 20, 5}},
        {"BazzokaBullet", {"bullet_bazooka", 40, 10, true, 20, 5}},
        {"Bullet2", {"bullet_2", 25, 25, true, 20, 20}},
        {"GuleBullet", {"bullet_gule", 50, 18, true, 14, 10}},
        // Effects
        {"Explosion1", {"fireball_burst", 28, 20, true, 10, 10}},
        {"Splinter", {"splinter", 8, 8, true, 8, 8}},
        {"Explosion", {"explosion_blast", 60, 60, true, 60, 60}},
        {"Coin2", {"coin_sparkle", 17, 16, false, 15, 15}},
        {"Plop", {"splat", 25, 25, false, 25, 25}},
    };
    auto it = looks.find(cls);
    return it == looks.end() ? nullptr : &it->second;
}
