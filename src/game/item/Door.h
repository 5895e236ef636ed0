#pragma once
// The magic door. The hero comes out of it when the level starts: it stays invisible for 2 s,
// then appears and falls into place, opens at 5 s and reports "doorReady" at 5.3 s (all on real
// time, so a pause does not hold it). It hides once the hero is out, comes back at the level's
// return point when he holds the key and the lamp, and ends the level when he walks into it with
// both.
#include "game/item/DoorBase.h"
#include "kit/Delayer.h"

class Door : public DoorBase {
public:
    static constexpr const char* SHEET = "door";
    static constexpr int INTERVAL = 120;
    static constexpr int APPEAR_AT = 2000, OPEN_AT = 5000, READY_AT = 5300;
    static constexpr double APPEAR_TIME = 0.5, RESHOW_TIME = 0.6;
    static constexpr double HIDE_DELAY = 1, HIDE_TIME = 1, HIDE_RISE = 100;
    static constexpr double GRAVITY = 500;
    static constexpr const char* SND_OPEN = "door_open";
    static constexpr const char* SND_DROP = "door_drop";

    explicit Door(World* level = nullptr);
    ~Door() override;
    Role role() const override { return Role::Door; }

    void enterHero(bool hasBoth) override;
    void hide() override;
    void reShow(double px, double py) override;
    void landed(double t) override;

private:
    void appear();
    void open();
    void announce();
    Delayer::Handle calls_[3] = {0, 0, 0};
};
