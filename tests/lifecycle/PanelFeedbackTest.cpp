// What the panel tells the player beyond the counts: lives and score on their plate, the true coin
// count within half a second whatever added the coins, the line when the exit key appears; and the
// start screen's name, picture and label clear of each other.
#include "access/LevelAccess.h"
#include "game/misc/StartGame.h"
#include "level/LevelPickups.h"
#include "lifecycle/LifecycleFixture.h"
#include "kit/ui/ExitBtn.h"

namespace lifetest {
namespace {

TEST_F(LifecycleTest, ThePanelShowsLivesAndScoreAsTheyChange) {
    playing();
    EXPECT_EQ(panel().livesCounter().text(), "x3");
    EXPECT_EQ(panel().scoreCounter().text(), "Score 0");
    GameData::store("score", 1250);
    GameData::store("lives", 2);
    frames(1);
    EXPECT_EQ(panel().scoreCounter().text(), "Score 1250");
    EXPECT_EQ(panel().livesCounter().text(), "x2");
    // The plate sits clear of the item row and of the exit and sound buttons.
    const rt::Rect plate{Panel::PLATE_X, Panel::PLATE_Y, Panel::PLATE_W, Panel::PLATE_H};
    EXPECT_GE(plate.x, Panel::ITEM_X + Panel::ITEM_SPACE + 20);  // the lamp or key, 40 wide, centred there
    EXPECT_LE(plate.x + plate.width, panel().exitButton().x);
    for (const rt::TextField* t : {&panel().livesCounter(), &panel().scoreCounter()}) {
        EXPECT_GE(t->x, plate.x);
        EXPECT_LE(t->x + t->textWidth(), plate.x + plate.width);
    }
}

TEST_F(LifecycleTest, TheCoinCounterShowsTheTrueCountWithinHalfASecondHoweverTheCoinsCame) {
    MainGame& G = playing();
    G.getHero()->addCoin(4);  // no coin flew into the panel
    runMs(Panel::COUNT_DELAY);
    EXPECT_EQ(panel().coinCounter().text(), "4");
    // A coin on its way still changes the number as it arrives, not before.
    auto coin = WorldObjectRegistry::createAs<GameItem>(G, "Coin", 400, 300);
    G.addChild(coin);
    G.getHero()->addCoin();
    panel().addCoin(coin);
    runMs(Panel::COUNT_DELAY - 60);
    EXPECT_EQ(panel().coinCounter().text(), "4");
    runMs(100);
    EXPECT_EQ(panel().coinCounter().text(), "5");
}

TEST_F(LifecycleTest, TheKeysAppearanceSaysSoOnALineUnderTheBarForAFewSeconds) {
    MainGame& G = playing();
    EXPECT_EQ(panel().announcement(), nullptr);
    G.pickups().presentKey();
    ASSERT_NE(panel().announcement(), nullptr);
    EXPECT_EQ(panel().announcement()->text(), L::KEY_LINE);
    runMs(1000);
    EXPECT_NEAR(panel().announcement()->alpha, 1, 0.01);
    runMs(3000);
    EXPECT_EQ(panel().announcement(), nullptr);
}

TEST_F(LifecycleTest, TheExtraLiveAtTheHundredAndTenthCoinIsALifeTheNextDeathTakes) {
    MainGame& G = playing();
    G.settings().numCoinsToGetKey = 1000;  // no key presentation on the way
    G.getHero()->addCoin(G.settings().numCoinsToGetExtraLives - 1);
    auto coin = WorldObjectRegistry::createAs<GameItem>(G, "Coin", G.getHero()->x, G.getHero()->y - 10);
    G.addChild(coin);
    LevelAccess::items(G).push_back(coin);
    G.pickups().collected(*coin);
    EXPECT_EQ(GameData::retrieve("lives"), 4);
    frames(1);
    EXPECT_EQ(panel().livesCounter().text(), "x4");
    G.heroDie();
    EXPECT_EQ(GameData::retrieve("lives"), 3);
}

TEST_F(LifecycleTest, TheStartScreensNamePictureAndLabelDoNotOverlap) {
    make(1200, 700);
    stage().addChild(level);
    runMs(600);  // faded in
    StartGame* start = level->lifecycle().startScreen();
    ASSERT_NE(start, nullptr);
    std::vector<rt::Rect> parts;
    std::function<void(rt::DisplayObject&)> collect = [&](rt::DisplayObject& o) {
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o);
        if (dynamic_cast<rt::TextField*>(&o) || dynamic_cast<GameSprite*>(&o)) {
            parts.push_back(o.getBounds(start));
            return;
        }
        if (c)
            for (auto& ch : c->children()) collect(*ch);
    };
    for (auto& ch : start->children()) collect(*ch);
    ASSERT_GE(parts.size(), 2u);
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const rt::Rect &a = parts[i], &b = parts[j];
            const bool apart = a.y + a.height <= b.y || b.y + b.height <= a.y || a.x + a.width <= b.x ||
                               b.x + b.width <= a.x;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

}  // namespace
}  // namespace lifetest
