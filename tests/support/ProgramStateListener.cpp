// Every test starts and ends with the program-wide values at their start-up state, whatever the
// order the tests run in (CI also runs them shuffled in one process). SDL's dummy video and
// audio drivers are chosen here too, unless the caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramState.h"

namespace {
class ProgramStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ProgramState::reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ProgramState::reset(); }
};

const bool installed = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
    return true;
}();
}  // namespace
