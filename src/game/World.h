#pragma once
// What a body needs from the level that owns it. The level implements this; bodies keep a plain
// pointer to it (`Mass::main`), which the level outlives.
//
// The frame step and the game mode are level-wide and outlive any one level: a new level finds them
// as the previous one left them.
#include <string>

class MapCollision;

class World {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* HELP = "help";
    // A slow frame counts as this long at most, so bodies never move farther than the collision
    // passes can correct; below ~15 fps the game slows down instead.
    static constexpr int MAX_STEP = 67;

    static inline int step = 0;  // this frame's duration in ms, 0..MAX_STEP
    static inline std::string mode = PLAY;

    virtual ~World() = default;

    // The level's terrain and containers.
    virtual MapCollision& collision() = 0;

    // Start of every frame: measure how long the last one took (whole ms, clamped) and set
    // `timePassed`, `dTime` and `step`. The first frame after the loop starts has a step of 0.
    void measureFrame(double clockMs);

    double lastTime = 0;   // clock reading at the previous frame, 0 before the first
    int timePassed = 0;    // this frame, ms
    double dTime = 0;      // this frame, seconds: the time given to bodies and collision passes
};
