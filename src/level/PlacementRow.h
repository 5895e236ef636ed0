#pragma once
// One row of a level's placement tables: the class to create, where, and the optional constructor
// values the table gives (a container's coin count; a fire's flames, width and height).
#include <string>
#include <vector>

struct PlacementRow {
    std::string cls;
    double x = 0, y = 0;
    std::vector<double> args;
};

using PlacementTable = std::vector<PlacementRow>;
