#pragma once
// What is left of a stone: five chips thrown 10 to 40 units.
#include "kit/game/explosions/Splinter.h"

namespace item {

class Splinter : public explosions::Splinter {
public:
    static constexpr int CHIPS = 5;
    static constexpr double DIST = 40;
    Splinter() : explosions::Splinter(CHIPS, DIST) { name = "Splinter"; }
};

}  // namespace item
