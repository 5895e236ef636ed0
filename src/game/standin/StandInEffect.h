#pragma once
// Stand-in until the effect classes land: shows its picture for a moment, then leaves. A damaging
// explosion reports "removeExplosion"; a body leaves the level's short-lived bodies; anything else
// takes itself out of the tree.
#include "game/HurtsHero.h"
#include "game/Mass.h"
#include "game/standin/StandIn.h"

class StandInEffect : public StandIn<Mass>, public HurtsHero {
public:
    static constexpr int SHOWN_FOR = 400;
    static constexpr const char* REMOVE_EXPLOSION = "removeExplosion";
    StandInEffect(const StandInLook& look, World* level, bool damaging, bool body);
    int getDamage() const override { return 1; }
};
