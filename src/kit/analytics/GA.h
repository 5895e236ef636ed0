#pragma once
// The game's only way to the analytics tracker. Every call is written to the trace console; nothing
// is sent before init, after disable (final), or while the program runs from the developer's
// workspace.
#include <string>

namespace rt {
class DisplayObject;
}

class GA {
public:
    static void init(rt::DisplayObject* main, const std::string& accountId, const std::string& mode,
                     bool visualDebug = false);
    static void disable() { isDisable = true; }
    static void trackPageview(const std::string& path);
    static void trackEvent(const std::string& category, const std::string& action, const std::string& label,
                           double value);

    static inline bool isDisable = false;
    static inline bool hasInited = false;
    // Where the program's own file lives (the workspace rule reads it); set by the shell.
    static inline std::string programPath;
    // Back to the state at program start (tests).
    static void resetForTests();

private:
    static bool inWorkspace();
    static inline std::string accountId_;
    static inline rt::DisplayObject* main_ = nullptr;
};
