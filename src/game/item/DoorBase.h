#pragma once
// What the level asks of its magic door: the visits of the hero, hiding after his entrance and
// coming back at the level's return point.
#include "game/item/GameItem.h"

class DoorBase : public GameItem {
public:
    static constexpr const char* DOOR_READY = "doorReady";

    explicit DoorBase(World* level = nullptr) : GameItem(level) {}

    // The door answers once per visit: entering clears `ready`, leaving sets it again.
    virtual void enterHero(bool hasBoth) {
        if (!ready) return;
        ready = false;
    }
    virtual void leaveHero() { ready = true; }
    virtual void hide() {}
    virtual void reShow(double px, double py) {
        x = nextX = px;
        y = nextY = py;
        visible = true;
    }
};
