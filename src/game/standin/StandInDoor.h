#pragma once
// Stand-in until the door classes land: shows the closed door and reports itself ready 5.3 s
// after it joined the level, so that the hero comes out.
#include "game/item/DoorBase.h"
#include "game/standin/StandIn.h"

class StandInDoor : public StandIn<DoorBase> {
public:
    static constexpr int READY_AFTER = 5300;
    StandInDoor(const StandInLook& look, World* level);
};
