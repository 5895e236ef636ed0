// Every test starts and ends with the program-wide values at their start-up state, whatever the
// order the tests run in (CI also runs them shuffled in one process). SDL's dummy video and
// audio drivers are chosen here too, unless the caller chose others.
//
// The trace console's lines (analytics calls and the like) are held while a test runs and shown
// only if it fails: a passing run prints nothing but the results. A test that reads the lines
// itself installs its own sink over this one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "controller/ProgramState.h"
#include "platform/services/TraceConsole.h"

namespace {
class ProgramStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ProgramState::reset();
        held_.clear();
        svc::TraceConsole::setEnabled(true);
        svc::TraceConsole::setAllowed(true);
        svc::TraceConsole::setSink([this](std::string_view line) {
            held_.append(line);
            held_ += '\n';
        });
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        ProgramState::reset();
        if (info.result() && info.result()->Failed() && !held_.empty())
            std::fprintf(stderr, "trace console during %s.%s:\n%s", info.test_suite_name(), info.name(), held_.c_str());
        held_.clear();
    }
    std::string held_;
};

const bool installed = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
    return true;
}();
}  // namespace
