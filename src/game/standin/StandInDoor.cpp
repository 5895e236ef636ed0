/*
 * Waits until the door itself is added, once, then schedules its ready report through Delayer.
 */
#include "game/standin/StandInDoor.h"

#include "kit/Delayer.h"

namespace {
const char kDoor = 0;
const void* const DOOR = &kDoor;
}  // namespace

StandInDoor::StandInDoor(const StandInLook& look, World* level) : StandIn<DoorBase>(look, BodyKind::Item, level) {
    on(rt::ev::ADDED, DOOR, [this](rt::Event& e) {
        if (e.target != this) return;
        off(rt::ev::ADDED, DOOR);
        // The pending call is not cancelled when the door goes, so it tests this before touching
        // members.
        std::weak_ptr<rt::DisplayObject> self = weak_from_this();
        Delayer::delay(READY_AFTER, [self, this] {
            if (!self.lock() || !parent()) return;
            dispatch(DOOR_READY, true);
            ready = false;
        });
    });
}
