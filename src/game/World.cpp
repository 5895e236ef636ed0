#include "game/World.h"

#include <cmath>

#include "runtime/Assert.h"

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
    TZ_ASSERT(step >= 0 && step <= MAX_STEP, "a frame step lies between 0 and MAX_STEP: the clock never runs back");
}
