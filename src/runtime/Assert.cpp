/*
 * Prints the broken invariant to stderr and flushes it before aborting, so control never returns
 * to the failed check.
 */
#include "runtime/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace rt {
void assertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}
}  // namespace rt
