#pragma once
// A drum with two green goblins inside: it breaks like a coin drum and lets them jump out.
#include "game/item/Drum.h"

class DrumGoblin : public Drum {
public:
    static constexpr const char* GOBLIN = "GreenGoblin";
    explicit DrumGoblin(World* level = nullptr) : Drum(level, 0) { contents.emplace(2, GOBLIN); }
};
