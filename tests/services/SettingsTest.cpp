/*
 * Checks that each built-in setting has the expected form, and that an environment variable
 * replaces one only if it has that form too. Forms are regular expressions matched against the
 * whole value.
 */
#include "ServiceTestDir.h"

#include <functional>
#include <regex>

#include "platform/services/Settings.h"

namespace svc::testing {
namespace {

using SettingsTest = ServiceTestDir;

struct Form {
    const char* name;
    // A function rather than a stored value, so each setting is read when the test runs.
    std::function<std::string()> read;
    const char* pattern;
};

const Form FORMS[] = {
    {"ANALYTICS_ACCOUNT_ID", Settings::analyticsAccountId, "[A-Z]{2}-[0-9]{8}-[0-9]"},
    {"SERVICE_GAME_ID", Settings::serviceGameId, "[0-9a-f]{16}"},
    {"PORTAL_ID", Settings::portalId, "[0-9a-f]{13}"},
    {"INTERSTITIAL_PUBLISHER_KEY", Settings::interstitialPublisherKey,
     "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"},
    {"AD_NETWORK_ID", Settings::adNetworkId, "[A-Z0-9]{16}"},
    {"AFFILIATE_LINK", Settings::affiliateLink, "https://\\S+"},
    {"SOCIAL_PAGE_URL", Settings::socialPageUrl, "https://\\S+"},
    {"APP_STORE_URL", Settings::appStoreUrl, "https://\\S+"},
    {"PROMOTION_SITE_URL", Settings::promotionSiteUrl, "https://\\S+"},
    {"DEVELOPER_SITE_URL", Settings::developerSiteUrl, "https://\\S+"},
};

TEST_F(SettingsTest, BuiltInValuesHaveTheirForms) {
    for (const auto& f : FORMS)
        EXPECT_TRUE(std::regex_match(f.read(), std::regex(f.pattern))) << f.name << " = " << f.read();
    // Each digit must fit one hexadecimal place, 0 to 15.
    for (int digit : Settings::leaderboardIdDigits()) EXPECT_TRUE(digit >= 0 && digit < 16) << digit;
}

TEST_F(SettingsTest, EnvironmentOverridesOnlyWithTheRightForm) {
    // Read before the variable is set, to have the fallback to compare with.
    const std::string builtIn = Settings::serviceGameId();
    setenv("TEZRIN_SERVICE_GAME_ID", "0123456789abcdef", 1);
    EXPECT_EQ(Settings::serviceGameId(), "0123456789abcdef");

    static int run = 0;  // a value this process has not seen, should the test repeat
    const std::string bad = "SECRET-not-hex-" + std::to_string(++run);
    setenv("TEZRIN_SERVICE_GAME_ID", bad.c_str(), 1);
    EXPECT_EQ(Settings::serviceGameId(), builtIn);
    // The second read of the same bad value must not add another console line.
    EXPECT_EQ(Settings::serviceGameId(), builtIn);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TEZRIN_SERVICE_GAME_ID"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos) << "the value is never echoed";
    // The environment outlives the test, so the variable is removed for those that follow.
    unsetenv("TEZRIN_SERVICE_GAME_ID");
}

}  // namespace
}  // namespace svc::testing
