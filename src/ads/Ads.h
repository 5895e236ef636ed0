#pragma once
// Build-time advertising and promotion settings. The identifiers live with the other service
// settings (platform/services/Settings.h); these are the switches.
#include <string>

#include "platform/services/Settings.h"

struct Ads {
    static inline bool SERVICE_ADS_ENABLED = false;
    static std::string SERVICE_GAME_ID() { return svc::Settings::serviceGameId(); }
    static constexpr bool SPLASH_MY = true;
    static constexpr bool SPLASH_SPONSOR = false;
    static inline bool portalEnabled = false;
    static std::string PORTAL_ID() { return svc::Settings::portalId(); }
    static std::string affiliateLink() { return svc::Settings::affiliateLink(); }
    static std::string adNetworkId() { return svc::Settings::adNetworkId(); }
    static inline bool adNetworkConnected = false;
};
