#include "game/World.h"

#include <cmath>

void World::measureFrame(double clockMs) {
    // The clock is read as a whole-millisecond counter; differences of whole readings keep the
    // long-run rate exact even when the clock itself advances by fractions.
    const double now = std::floor(clockMs);
    if (lastTime == 0) lastTime = now;
    double passed = now - lastTime;
    if (passed > MAX_STEP) passed = MAX_STEP;
    timePassed = int(passed);
    lastTime = now;
    dTime = timePassed / 1000.0;
    step = timePassed;
}
