/*
 * Supplies identifiers and web addresses from built-in values that the environment may override.
 * Each text getter hands lookup() a name, a built-in value and an accepted pattern. lookup() reads
 * the environment anew on every call, so nothing is cached except the set of complaints already
 * made.
 */
#include "platform/services/Settings.h"

#include "platform/services/TraceConsole.h"

#include <cstdlib>
#include <regex>
#include <set>

namespace svc {

namespace {

constexpr std::string_view ANY = "";
// Needs http or https and at least one character after the slashes, with no white space. lookup()
// also compares against this pattern to recognise address settings, so a getter with a different
// address pattern would lose the empty-means-hidden rule.
constexpr std::string_view WEB_ADDRESS = R"(https?://\S+)";

// Each bad override is reported once, however often the setting is read.
bool firstComplaint(std::string_view name, std::string_view value) {
    // Lives until the program ends. The key joins name and value, so a second, different bad value
    // for the same setting is reported too.
    static std::set<std::string, std::less<>> complained;
    return complained.emplace(std::string(name) + '=' + std::string(value)).second;
}

}  // namespace

std::string Settings::lookup(std::string_view name, std::string_view fallback, std::string_view pattern) {
    const std::string variable = "TEZRIN_" + std::string(name);
    const char* value = std::getenv(variable.c_str());
    // A web address set to nothing means "no such page": its button is not shown.
    if (value != nullptr && *value == '\0' && pattern == WEB_ADDRESS) return {};
    // For settings other than web addresses, an empty variable counts as unset. The address check
    // must come first, or this line would bring the built-in address back.
    if (value == nullptr || *value == '\0') return std::string(fallback);
    // regex_match tests the whole text, not a part of it: a portal id of 12 digits, or of 13
    // followed by a space, is refused. An empty pattern skips the test and accepts whatever text
    // was given.
    if (!pattern.empty() && !std::regex_match(value, std::regex(std::string(pattern)))) {
        if (firstComplaint(name, value))
            TraceConsole::report(variable + " does not have the form of that setting; using the built-in value");
        return std::string(fallback);
    }
    return value;
}

std::string Settings::analyticsAccountId() {
    return lookup("ANALYTICS_ACCOUNT_ID", "UA-58213409-1", "[A-Z]{2}-[0-9]{8}-[0-9]");
}

std::string Settings::serviceGameId() { return lookup("SERVICE_GAME_ID", "7c3e9a1f52b8d046", "[0-9a-f]{16}"); }

std::string Settings::portalId() { return lookup("PORTAL_ID", "4be19f0c7a2d3", "[0-9a-f]{13}"); }

std::string Settings::interstitialPublisherKey() {
    return lookup("INTERSTITIAL_PUBLISHER_KEY", "3f9c2a71-8e4b-4d05-b6a2-91c7e0d45f38",
                  "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
}

std::string Settings::adNetworkId() { return lookup("AD_NETWORK_ID", "TZ7K2Q9XB5M4RG8N", "[A-Z0-9]{16}"); }

std::string Settings::affiliateLink() {
    return lookup("AFFILIATE_LINK", "https://games.orvantis.example/affiliate/tezrin", WEB_ADDRESS);
}

std::string Settings::socialPageUrl() {
    return lookup("SOCIAL_PAGE_URL", "https://social.orvantis.example/orvantisgames", WEB_ADDRESS);
}

std::string Settings::appStoreUrl() {
    return lookup("APP_STORE_URL", "https://apps.orvantis.example/details?id=com.orvantis.games.Tezrin", WEB_ADDRESS);
}

std::string Settings::promotionSiteUrl() {
    return lookup("PROMOTION_SITE_URL", "https://play.orvantis.example/", WEB_ADDRESS);
}

std::string Settings::developerSiteUrl() {
    return lookup("DEVELOPER_SITE_URL", "https://brindlo.orvantis.example/", WEB_ADDRESS);
}

std::string Settings::developerName() { return lookup("DEVELOPER_NAME", "Brindlo", ANY); }

std::string Settings::workspacePrefix() { return lookup("WORKSPACE_PREFIX", "/home/brindlo/", ANY); }

// Does not go through lookup(), so no environment variable changes these digits.
std::array<int, 16> Settings::leaderboardIdDigits() {
    return {0xa, 0x3, 0xf, 0x0, 0x7, 0xc, 0x1, 0xe, 0x5, 0x9, 0x2, 0xd, 0x8, 0x6, 0xb, 0x4};
}

}  // namespace svc
