#pragma once
// Identifiers of outside services and the web addresses the game opens.
//
// These are settings, not code: change them here. Each may also be replaced
// for one run by an environment variable TEZRIN_<NAME> (the names below); an
// override that does not have the setting's form is ignored with one console
// line that never repeats the value. A web address set to the empty text is
// empty: the button that would open it is hidden.
#include <array>
#include <string>
#include <string_view>

namespace svc {

class Settings {
public:
    // Two upper-case letters, '-', eight digits, '-', one digit.
    static std::string analyticsAccountId();  // ANALYTICS_ACCOUNT_ID
    // 16 lower-case hexadecimal characters.
    static std::string serviceGameId();  // SERVICE_GAME_ID
    // 13 lower-case hexadecimal characters.
    static std::string portalId();  // PORTAL_ID
    // 8-4-4-4-12 lower-case hexadecimal digits.
    static std::string interstitialPublisherKey();  // INTERSTITIAL_PUBLISHER_KEY
    // 16 upper-case letters and digits.
    static std::string adNetworkId();  // AD_NETWORK_ID

    static std::string affiliateLink();  // AFFILIATE_LINK
    static std::string socialPageUrl();  // SOCIAL_PAGE_URL
    static std::string appStoreUrl();  // APP_STORE_URL
    static std::string promotionSiteUrl();  // PROMOTION_SITE_URL
    static std::string developerSiteUrl();  // DEVELOPER_SITE_URL

    static std::string developerName();  // DEVELOPER_NAME
    // A folder path; a program started from below it counts as a developer's run.
    static std::string workspacePrefix();  // WORKSPACE_PREFIX

    // The sixteen digits (each below 16) of the leaderboard's board id, in order.
    static std::array<int, 16> leaderboardIdDigits();

private:
    static std::string lookup(std::string_view name, std::string_view fallback, std::string_view pattern);
};

}  // namespace svc
