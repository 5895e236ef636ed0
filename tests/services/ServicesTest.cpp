/*
 * Checks the process-wide Services registry: built-in services record calls without acting on
 * them, an installed one replaces its default, and a reset wipes the records.
 */
#include "ServiceTestDir.h"

#include "platform/services/Services.h"

namespace svc::testing {
namespace {

using ServicesTest = ServiceTestDir;

class CountingBrowser : public Browser {
public:
    void openUrl(const std::string&) override { ++opened; }
    int opened = 0;
};

TEST_F(ServicesTest, DefaultsRecordAndInstalledImplementationsTakeOver) {
    // The registry is shared by the whole process, so earlier tests may have left records.
    Services::resetToDefaults();
    Services::browser().openUrl("https://play.orvantis.example/?src=tezrin_map");
    Services::sharing().share("Tezrin VS Goblin", "Checkout this great game : x");
    EXPECT_EQ(Services::defaultBrowser().opened(),
              std::vector<std::string>{"https://play.orvantis.example/?src=tezrin_map"});
    ASSERT_EQ(Services::defaultSharing().shared().size(), 1u);
    EXPECT_EQ(Services::defaultSharing().shared()[0].title, "Tezrin VS Goblin");
    EXPECT_EQ(lines.size(), 2u) << "each is traced";

    // Services keeps a pointer to this local object, so it must be uninstalled before the test
    // ends.
    CountingBrowser mine;
    Services::setBrowser(&mine);
    Services::browser().openUrl("https://brindlo.orvantis.example/");
    EXPECT_EQ(mine.opened, 1);
    EXPECT_EQ(Services::defaultBrowser().opened().size(), 1u);
    Services::setBrowser(nullptr);
    Services::browser().openUrl("https://brindlo.orvantis.example/");
    // Passing null brought back the same default with its earlier record, so the count goes from 1
    // to 2.
    EXPECT_EQ(Services::defaultBrowser().opened().size(), 2u);

    bool finished = false;
    EXPECT_FALSE(Services::portalKit().enabled());
    Services::portalKit().start("4be19f0c7a2d3", 600, 350, [&] { finished = true; });
    // The callback runs even though the kit is disabled, so a caller waiting for it is not stuck.
    EXPECT_TRUE(finished);

    Services::interstitials().setPublisherKey("3f9c2a71-8e4b-4d05-b6a2-91c7e0d45f38");
    Services::interstitials().fetch();
    // Fetching offline never makes an advert ready.
    EXPECT_FALSE(Services::interstitials().isReady());
    Services::resetToDefaults();
    EXPECT_TRUE(Services::defaultBrowser().opened().empty());
}

}  // namespace
}  // namespace svc::testing
