#pragma once
// The service implementations the game talks to right now.
//
// Each starts as the local/recording version, so tests and headless runs need
// no set-up; the desktop shell installs its own (an SDL browser and
// clipboard sharing) with the setters. A setter given nullptr restores the
// default. The registry does not own what it is given: the shell keeps its
// implementations alive for as long as they are installed.
#include "platform/services/AnalyticsTracker.h"
#include "platform/services/Browser.h"
#include "platform/services/Interstitials.h"
#include "platform/services/PortalKit.h"
#include "platform/services/RecordingBrowser.h"
#include "platform/services/RecordingSharing.h"
#include "platform/services/ScoreService.h"
#include "platform/services/Sharing.h"

namespace svc {

class Services {
public:
    static Browser& browser();
    static Sharing& sharing();
    static PortalKit& portalKit();
    static Interstitials& interstitials();
    static ScoreService& scoreService();
    static AnalyticsTracker& analytics();

    static void setBrowser(Browser* browser);
    static void setSharing(Sharing* sharing);
    static void setPortalKit(PortalKit* kit);
    static void setInterstitials(Interstitials* interstitials);
    static void setScoreService(ScoreService* service);
    static void setAnalytics(AnalyticsTracker* tracker);

    // The defaults themselves, e.g. for a test to read what was opened.
    static RecordingBrowser& defaultBrowser();
    static RecordingSharing& defaultSharing();

    // Every slot back to its default, and the defaults emptied.
    static void resetToDefaults();
};

}  // namespace svc
