/*
 * Filters debugging lines and writes them to a sink or to stderr. trace() checks the switches in
 * the shared ConsoleState, while report() goes straight to emit().
 */
#include "platform/services/TraceConsole.h"

#include <cstdio>
#include <string>

namespace svc {

namespace {

struct ConsoleState {
    bool enabled = true;
    bool allowed = true;
    bool alwaysOn = false;
    TraceConsole::Sink sink;
};

ConsoleState& state() {
    static ConsoleState s;
    return s;
}

void emit(std::string_view line) {
    ConsoleState& s = state();
    // A sink receives the line without a newline and replaces stderr entirely.
    if (s.sink) {
        s.sink(line);
        return;
    }
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void TraceConsole::trace(std::string_view line) {
    const ConsoleState& s = state();
    // alwaysOn overrides both other switches; without it both must be on, so enabled with allowed
    // off drops the line.
    if (s.alwaysOn || (s.enabled && s.allowed)) emit(line);
}

void TraceConsole::report(std::string_view line) { emit(line); }

void TraceConsole::setEnabled(bool on) { state().enabled = on; }
bool TraceConsole::enabled() { return state().enabled; }
void TraceConsole::setAllowed(bool on) { state().allowed = on; }
bool TraceConsole::allowed() { return state().allowed; }
void TraceConsole::setAlwaysOn(bool on) { state().alwaysOn = on; }
void TraceConsole::setSink(Sink sink) { state().sink = std::move(sink); }
void TraceConsole::resetSink() { state().sink = nullptr; }

}  // namespace svc
