#pragma once
// The debugging trace console: one text line per call.
//
// trace() lines are developer chatter (analytics calls, advert reports) and
// are dropped while the console is switched off. report() lines describe a
// problem the player's data is affected by (a corrupt save file, a save that
// failed); they are written even with the console off, because otherwise a
// release build would lose progress without a word.
#include <functional>
#include <string_view>

namespace svc {

class TraceConsole {
public:
    using Sink = std::function<void(std::string_view)>;

    static void trace(std::string_view line);
    static void report(std::string_view line);

    static void setEnabled(bool on);
    static bool enabled();

    // The program's own switch, above the game's: with it off (a player's run, no --trace or
    // --debug) trace() lines are dropped whatever setEnabled() says; report() lines still go out.
    static void setAllowed(bool on);
    static bool allowed();

    // Asked for on the command line (--trace, --debug): every trace() line goes out, whatever the
    // game's own setEnabled() says (the game switches it off outside its developers' folders).
    static void setAlwaysOn(bool on);

    // Replaces the output (stderr by default); tests collect lines this way.
    static void setSink(Sink sink);
    static void resetSink();
};

}  // namespace svc
