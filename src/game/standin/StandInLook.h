#pragma once
// How a world object that is not built yet looks: its sheet from the picture catalogue, the cell
// size, the registration and a body box.
#include <string>

struct StandInLook {
    const char* sheet;
    double cellW, cellH;
    bool centered;  // registered at its centre, else at the middle of its bottom edge
    double w, h;  // body box
};

// The look of a class by name; none for a class without a stand-in.
const StandInLook* standInLook(const std::string& cls);
