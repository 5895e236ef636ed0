/*
 * Drives two splash screens and the map's icon frame by frame on the runtime's clock, then checks
 * callback counts, parent links and the addresses the default browser recorded. One static switch
 * turns promotion off, so a test that changes it affects later ones unless it is put back.
 */
#include "ads/MySplash.h"
#include "promo/HarbexSpash.h"
#include "promo/IconLink.h"
#include "screen/SplashScreen.h"
#include "platform/services/Settings.h"
#include "screens/ScreenFixture.h"

class PromotionTest : public ScreenTest {
protected:
    // The switch is static and outlives the test, so it goes back on here before the base fixture
    // tears down.
    void TearDown() override {
        HarbexSpash::enable = true;
        ScreenTest::TearDown();
    }
};

TEST_F(PromotionTest, ThePromotionSplashCallsBackAt6500msAndIsGoneAt7500ms) {
    auto holder = std::make_shared<rt::Sprite>();
    R().stage().addChild(holder);
    int calls = 0;
    HarbexSpash::create(
        *holder, 600, 350, [&] { ++calls; }, "tezrin");
    EXPECT_EQ(HarbexSpash::address(), "https://play.orvantis.example/?src=tezrin");
    // until() counts from the start of the run, not from this call, so 6450 and 6550 bracket the
    // callback at 6500 ms.
    until(6450);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(HarbexSpash::layer()->parent(), holder.get());
    until(6550);
    EXPECT_EQ(calls, 1);
    until(7450);
    EXPECT_EQ(HarbexSpash::layer()->parent(), holder.get());  // still fading out
    until(7550);
    EXPECT_EQ(HarbexSpash::layer()->parent(), nullptr);
    // Leaving the holder must not call back a second time.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sound().playCount(HarbexSpash::SOUND), 1u);
}

TEST_F(PromotionTest, SwitchedOffTheSplashCallsBackAtOnceAndDrawsNothing) {
    HarbexSpash::enable = false;
    auto holder = std::make_shared<rt::Sprite>();
    int calls = 0;
    HarbexSpash::create(*holder, 600, 350, [&] { ++calls; });
    // No frame has run yet, so the callback must have come from inside create().
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(holder->numChildren(), 0);
    int done = 0;
    auto screen = SplashScreen::make([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(PromotionTest, AClickOnTheSplashOpensThePromotionSite) {
    auto holder = std::make_shared<rt::Sprite>();
    R().stage().addChild(holder);
    HarbexSpash::create(
        *holder, 600, 350, [] {}, "tezrin");
    runMs(1000);
    // The middle of the 600 by 350 area.
    click(300, 175);
    ASSERT_EQ(svc::Services::defaultBrowser().opened().size(), 1u);
    EXPECT_EQ(svc::Services::defaultBrowser().opened()[0], HarbexSpash::address());
}

TEST_F(PromotionTest, TheAffiliateSplashFadesLeavesAndReportsItsClicks) {
    int finished = 0;
    auto s = MySplash::make([&] { ++finished; });
    R().stage().addChild(s);
    runMs(500);
    click(100, 100);
    ASSERT_EQ(svc::Services::defaultBrowser().opened().size(), 1u);
    EXPECT_EQ(svc::Services::defaultBrowser().opened()[0], svc::Settings::affiliateLink());
    EXPECT_TRUE(sawLine("trackEvent : link | open | brindlo_splash | 1"));
    // With the 500 ms before the click this reaches about 3900 ms; the next 200 ms cross the end
    // at about 4000.
    runMs(3400);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(s->parent(), &R().stage());
    runMs(200);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(s->parent(), nullptr);
}

TEST_F(PromotionTest, TheMapsIconOpensThePromotionSiteTaggedWithItsPlace) {
    // launch() has to come first, because intro() and map() dereference the game it creates.
    launch();
    intro().showGameMap();
    EXPECT_EQ(map().iconLink().address(), "https://play.orvantis.example/?src=tezrin_map");
    clickOn(map().iconLink());
    ASSERT_EQ(svc::Services::defaultBrowser().opened().size(), 1u);
    EXPECT_EQ(svc::Services::defaultBrowser().opened()[0], map().iconLink().address());
}
