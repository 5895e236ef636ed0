#pragma once
// A level's settings and placement tables. assets/levels/placement-tables.json is their one copy:
// the build turns it into levelTables() (tools/levels/gen_level_tables.py), so the game needs no
// file for them at run time and no level class holds tables of its own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/PlacementRow.h"

class Background;

struct LevelTables {
    struct Music {
        std::string sound;
        double volume;
        double offset;  // where the track starts, in milliseconds
    };
    struct Point {
        double x, y;
    };

    std::string levelName;
    double mapWidth, mapHeight;
    std::shared_ptr<Background> (*makeBackground)(double mapWidth);
    std::optional<Music> music;  // none: the level plays in silence
    bool firstLevel;  // the tutorial notes
    int numCoinsToGetKey;
    Point doorStart;  // where the hero comes in
    Point doorReturn;  // where the door stands once the key is found
    PlacementTable enemyPos, itemPos, specialItemPos, trapPos, accessoriesPos;
};

// Every level of the file, in the file's order, which is the order of play.
const std::vector<LevelTables>& levelTables();
// One level's; none for a name the file does not hold.
const LevelTables* findLevelTables(std::string_view levelName);
