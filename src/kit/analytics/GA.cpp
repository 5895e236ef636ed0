/*
 * Passes page views and events to the analytics service after a chain of checks. Both track
 * methods go the same way: a disabled tracker returns before tracing, then the call is traced, and
 * a workspace run or an empty account id stops it short of the service. init() supplies that id,
 * so it has to come first.
 */
#include "kit/analytics/GA.h"

#include <cmath>
#include <sstream>

#include "platform/services/AnalyticsTracker.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/TraceConsole.h"

void GA::init(rt::DisplayObject* main, const std::string& accountId, const std::string& mode, bool visualDebug) {
    main_ = main;
    accountId_ = accountId;
    svc::Services::analytics().start(accountId, mode, visualDebug);
    hasInited = true;
}

void GA::resetForTests() {
    isDisable = false;
    hasInited = false;
    accountId_.clear();
    main_ = nullptr;
}

bool GA::inWorkspace() {
    std::string prefix = svc::Settings::workspacePrefix();
    // An empty prefix must be ruled out because find() would match it at 0 in any path.
    return main_ && !prefix.empty() && programPath.find(prefix) != std::string::npos;
}

void GA::trackPageview(const std::string& path) {
    if (isDisable) return;
    // This just adds a note and goes on; the empty account id below is what stops a call made
    // before init().
    if (!hasInited) svc::TraceConsole::trace("not inited yet");
    svc::TraceConsole::trace("trackPageview : " + path);
    if (inWorkspace()) return;
    if (accountId_.empty()) return;
    svc::Services::analytics().trackPageview(path);
}

namespace {
std::string number(double v) {
    // Whole values print without a fraction, as the console lines show them.
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

void GA::trackEvent(const std::string& category, const std::string& action, const std::string& label, double value) {
    if (isDisable) return;
    if (!hasInited) svc::TraceConsole::trace("not inited yet");
    svc::TraceConsole::trace("trackEvent : " + category + " | " + action + " | " + label + " | " + number(value));
    if (inWorkspace()) return;
    if (accountId_.empty()) return;
    // The service gets a whole number: 2.9 is traced as 2.9 but sent as 2.
    svc::Services::analytics().trackEvent(category, action, label, static_cast<std::int32_t>(value));
}
