/*
 * Resolves every service getter to an installed object or a built-in one. The setters write plain
 * pointers into current(), and pick() falls back to the matching object in defaults() when a
 * pointer is null. The choice is made on each getter call, so a reference obtained before a setter
 * ran still names the earlier object.
 */
#include "platform/services/Services.h"

namespace svc {

namespace {

struct Defaults {
    RecordingBrowser browser;
    RecordingSharing sharing;
    PortalKit portalKit;
    Interstitials interstitials;
    ScoreService scoreService;
    AnalyticsTracker analytics;
};

struct Current {
    Browser* browser = nullptr;
    Sharing* sharing = nullptr;
    PortalKit* portalKit = nullptr;
    Interstitials* interstitials = nullptr;
    ScoreService* scoreService = nullptr;
    AnalyticsTracker* analytics = nullptr;
};

// Built on first use, so a getter also works while other files' globals are still being
// constructed.
Defaults& defaults() {
    static Defaults d;
    return d;
}

Current& current() {
    static Current c;
    return c;
}

// Two type parameters let a slot of the interface type fall back to a derived default, such as
// Browser and RecordingBrowser.
template <typename T, typename D>
T& pick(T* installed, D& fallback) {
    return installed != nullptr ? *installed : fallback;
}

}  // namespace

Browser& Services::browser() { return pick(current().browser, defaults().browser); }
Sharing& Services::sharing() { return pick(current().sharing, defaults().sharing); }
PortalKit& Services::portalKit() { return pick(current().portalKit, defaults().portalKit); }
Interstitials& Services::interstitials() { return pick(current().interstitials, defaults().interstitials); }
ScoreService& Services::scoreService() { return pick(current().scoreService, defaults().scoreService); }
AnalyticsTracker& Services::analytics() { return pick(current().analytics, defaults().analytics); }

void Services::setBrowser(Browser* browser) { current().browser = browser; }
void Services::setSharing(Sharing* sharing) { current().sharing = sharing; }
void Services::setPortalKit(PortalKit* kit) { current().portalKit = kit; }
void Services::setInterstitials(Interstitials* interstitials) { current().interstitials = interstitials; }
void Services::setScoreService(ScoreService* service) { current().scoreService = service; }
void Services::setAnalytics(AnalyticsTracker* tracker) { current().analytics = tracker; }

RecordingBrowser& Services::defaultBrowser() { return defaults().browser; }
RecordingSharing& Services::defaultSharing() { return defaults().sharing; }

void Services::resetToDefaults() {
    current() = Current{};
    // Assigns into the existing objects, so references from defaultBrowser() and defaultSharing()
    // stay valid but see emptied contents.
    defaults() = Defaults{};
}

}  // namespace svc
