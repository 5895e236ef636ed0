/*
 * Holds the one shared total score, created as 0 on first use.
 */
#include "screen/ScreenFlow.h"

svc::GuardedNumber& ScreenFlow::totalScore() {
    static svc::GuardedNumber t(0);
    return t;
}
