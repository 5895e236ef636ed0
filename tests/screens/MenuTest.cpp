/*
 * Drives the main menu and the screens that open from it with simulated clicks and keys, then
 * reads back what is shown, focused, heard and tracked. A test calls launch() before it touches
 * intro(), map() or game, and one that plays several cases restarts between launches so that each
 * begins from a fresh menu. Entrances and closings take time, so runMs() lets them pass before
 * positions are read or the next press is made. Key presses are checked both for what they do and
 * for not reaching a second listener, such as the map under a screen that closes.
 */
#include "android/IntroAndroid.h"
#include <functional>

#include "screen/BackButton.h"
#include "screen/GameCompleted.h"
#include "screen/ScoreBoard.h"
#include "screen/Credit.h"
#include "screen/ImageButton.h"
#include "screen/Instruction.h"
#include "kit/ui/MButton.h"
#include "screen/QuitQuestion.h"
#include "platform/services/Settings.h"
#include "screens/ScreenFixture.h"

TEST_F(ScreenTest, TheBirdsStayInTheirStripAndWrapBackBeyondTheRightEdge) {
    launch();
    ASSERT_EQ(intro().birds().size(), size_t(Intro::BIRDS));
    std::vector<double> lastX;
    for (auto& b : intro().birds()) lastX.push_back(b->x);
    // Counted over all the birds together. The slowest needs about 610 pixels from x 600 to the
    // left limit, and 3400 frames at 0.2 give it 680, so even that one has time to come round.
    int wraps = 0;
    // Long enough for the slowest bird (0.2 a frame from x 600) to cross the window.
    for (int f = 0; f < 3400; ++f) {
        R().frame();
        for (size_t i = 0; i < intro().birds().size(); ++i) {
            auto& b = *intro().birds()[i];
            ASSERT_GE(b.y, 200);
            ASSERT_LT(b.y, 300);
            // The birds fly left, so an x greater than last frame's can only be a wrap. That is
            // why lastX is stored after this comparison and not before it.
            if (b.x > lastX[i]) {
                EXPECT_EQ(b.x, 630);
                ++wraps;
            }
            // The position is read after the frame's move, so this is the furthest left a bird may
            // ever be seen before it goes back to 630.
            ASSERT_GE(b.x, -10.31);
            lastX[i] = b.x;
        }
    }
    EXPECT_GE(wraps, Intro::BIRDS);
}

TEST_F(ScreenTest, MutingOnTheMenuSilencesTheMixerAtOnceAndUnmutingRestoresIt) {
    launch();
    // Checked before anything is dereferenced: the test needs music already playing on the menu,
    // or silence would prove nothing about muting.
    ASSERT_NE(game->musicChannel(), nullptr);
    clickOn(intro().muteButton());
    EXPECT_TRUE(ScreenFlow::mute);
    EXPECT_EQ(R().sound().globalVolume(), 0);
    EXPECT_EQ(intro().muteButton().currentFrame(), 2);
    EXPECT_TRUE(game->musicChannel()->playing());  // the music plays on, unheard
    EXPECT_TRUE(sawLine("trackEvent : game | settings | mute | 1"));
    clickOn(intro().muteButton());
    EXPECT_FALSE(ScreenFlow::mute);
    EXPECT_EQ(R().sound().globalVolume(), 1);
    EXPECT_EQ(intro().muteButton().currentFrame(), 1);
    EXPECT_TRUE(sawLine("trackEvent : game | settings | unmute | 1"));
}

TEST_F(ScreenTest, AKeyOnTheMenuButtonsStartsNothing) {
    launch();
    key('Q');
    // The code next to Down is tried as well, so that a neighbour of the arrow keys is not taken
    // for one of them.
    key(rt::key::DOWN + 1);
    EXPECT_FALSE(intro().mapShown());
    EXPECT_FALSE(game->levelStarting());
}

TEST_F(ScreenTest, ReturnOrSpaceWithNothingFocusedPressesPlayAndShowsTheFocusThere) {
    for (int code : {int(rt::key::ENTER), int(rt::key::SPACE)}) {
        SCOPED_TRACE(code);
        // Before the first launch there is no game to restart. The second round needs it, because
        // the first leaves the map open and the focus on Play, while each round must begin with
        // nothing focused.
        if (game) restart();
        launch();
        ASSERT_EQ(intro().focus().focused(), nullptr);
        key(code);
        EXPECT_TRUE(intro().mapShown());
        EXPECT_FALSE(game->levelStarting());  // the map's own "any key" did not see it too
        EXPECT_EQ(intro().focus().focused(), intro().playBtn.get());
    }
    // Where those keys mean something already, they keep it: on the map they start the level.
    key(rt::key::SPACE);
    // The map is the one the loop's last round opened, so this second Space reaches the map and
    // not the menu.
    EXPECT_TRUE(game->levelStarting());
}

TEST_F(ScreenTest, InstructionsOpenOverTheMenuAndTheBackButtonClosesThem) {
    launch();
    clickOn(*intro().helpBtn);
    auto* screen = dynamic_cast<Instruction*>(intro().screenOver());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(sawPage("/instruction"));
    runMs(600);
    ASSERT_TRUE(screen->filled());
    // The raw pointer may dangle once the screen closes. A weak one lets the test ask afterwards
    // whether it is gone, without keeping it alive itself.
    std::weak_ptr<rt::DisplayObject> w = screen->weak_from_this();
    clickOn(*screen->backButton());
    EXPECT_EQ(intro().screenOver(), nullptr);
    runMs(600);
    // Either outcome counts as closed: the object is destroyed, or something still holds it but it
    // no longer hangs in the display tree.
    EXPECT_TRUE(w.expired() || w.lock()->parent() == nullptr);
    EXPECT_EQ(tracker->recent().back().path, "/");
}

TEST_F(ScreenTest, TheCreditLinkOpensTheDevelopersSiteOnlyForItsOwnTag) {
    struct Case {
        const char* tag;
        bool opens;
    };
    for (Case c : {Case{"developer", true}, Case{"elsewhere", false}, Case{"", false}}) {
        SCOPED_TRACE(c.tag);
        // Opened addresses and console lines both pile up, so without clearing them the
        // "developer" round would make the two later tags look as if they had opened the site.
        svc::Services::defaultBrowser().clear();
        lines.clear();
        auto credit = Credit::make();
        credit->linkPressed(c.tag);
        EXPECT_EQ(svc::Services::defaultBrowser().opened().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(sawLine("trackEvent : link | open | brindlo_credit | 1"), c.opens);
    }
}

TEST_F(ScreenTest, PressingTheCreditLinkTextFindsItsTag) {
    launch();
    clickOn(*intro().creditBtn);
    auto* credit = dynamic_cast<Credit*>(intro().screenOver());
    ASSERT_NE(credit, nullptr);
    runMs(600);
    ASSERT_NE(credit->linkField(), nullptr);
    const auto& runs = credit->linkField()->layout().runs;
    auto link = std::find_if(runs.begin(), runs.end(), [](const rt::TextRun& r) { return !r.href.empty(); });
    ASSERT_NE(link, runs.end());
    // Aims at the middle of the link's own text, turned from the field's coordinates into the
    // stage's. A run at x 40 and 60 wide is pressed at field x 70.
    rt::Point p = credit->linkField()->localToGlobal({link->x + link->width / 2, link->y + 3});
    click(p.x, p.y);
    ASSERT_EQ(svc::Services::defaultBrowser().opened().size(), 1u);
    EXPECT_EQ(svc::Services::defaultBrowser().opened()[0], svc::Settings::developerSiteUrl());
}

TEST_F(ScreenTest, TabAndReturnReachEveryMenuButtonAndTheMapKeepsAnyKeyForItsLevel) {
    launch();
    key(MenuFocus::TAB);
    EXPECT_EQ(intro().focus().focused(), intro().playBtn.get());
    EXPECT_TRUE(intro().focus().markerShown());
    key(rt::key::DOWN);
    EXPECT_EQ(intro().focus().focused(), intro().helpBtn.get());
    // Goes back from Instructions to Play, so that the Return after it opens the map.
    key(rt::key::UP);
    key(rt::key::ENTER);
    ASSERT_TRUE(intro().mapShown());
    // On the map Up and Down move the focus over its buttons (Left, Right and Tab move the arrow),
    // Escape goes back, and other keys still start the level.
    key(rt::key::ESCAPE);
    EXPECT_FALSE(intro().mapShown());
    EXPECT_EQ(tracker->recent().back().path, "/");
    EXPECT_EQ(intro().focus().focused(), intro().playBtn.get());  // the focus stayed where it was
    key(rt::key::ENTER);
    ASSERT_TRUE(intro().mapShown());
    key(rt::key::DOWN);
    EXPECT_NE(map().focus().focused(), nullptr);
    // A map button has the focus here, yet a key that neither moves nor presses it still counts as
    // "any key" for the level.
    key('X');
    EXPECT_TRUE(game->levelStarting());
}

TEST_F(ScreenTest, TheControllersPadPressesAndGoesBackOnTheInformationScreens) {
    launch();
    key(MenuFocus::TAB);
    key(rt::key::RIGHT);  // the pad's d-pad arrives as the arrow keys, its A as Z, its B as C
    key(rt::key::Z);
    auto* screen = dynamic_cast<Instruction*>(intro().screenOver());
    ASSERT_NE(screen, nullptr);
    runMs(600);
    key(rt::key::C);
    EXPECT_EQ(intro().screenOver(), nullptr);
}

// Adds nothing to the fixture; it only gives the phone tests a suite name of their own. The phone
// game itself comes from launch<TezrinAndroid>().
class PhoneMenuTest : public ScreenTest {};

TEST_F(PhoneMenuTest, OnlyPlayAndInstructionsShowInBigType60Apart) {
    launch<TezrinAndroid>();
    auto* menu = dynamic_cast<IntroAndroid*>(game->intro());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->buttons.size(), 2u);
    EXPECT_EQ(menu->buttons[0]->label(), "Play");
    EXPECT_EQ(menu->buttons[1]->label(), "Instructions");
    EXPECT_EQ(menu->buttons[0]->field().defaultTextFormat().size, 40);
    EXPECT_EQ(menu->buttons[1]->y - menu->buttons[0]->y, 60);
    EXPECT_FALSE(menu->moreBtn->visible);
    EXPECT_EQ(menu->buttons[0]->alpha, 1);  // no entrance on the first look
}

TEST_F(ScreenTest, EscapeClosesWhateverScreenIsOnTop) {
    // open and stillOpen are functions, not stored pointers, because the table is built before
    // launch() and every round makes a new game. Each looks up its screen only when called.
    struct Case {
        const char* name;
        std::array<int, 4> saved;
        std::function<void()> open;
        std::function<bool()> stillOpen;
    };
    const Case cases[] = {
        {"instructions",
         {0, 0, 0, 0},
         [this] { clickOn(*intro().helpBtn); },
         [this] { return intro().screenOver() != nullptr; }},
        {"credit",
         {0, 0, 0, 0},
         [this] { clickOn(*intro().creditBtn); },
         [this] { return intro().screenOver() != nullptr; }},
        {"leaderboard",
         {0, 0, 0, 0},
         [this] {
             intro().showGameMap();
             clickOn(map().highscoresButton());
         },
         [this] { return map().scoreBoard() != nullptr; }},
        {"game completed",
         {1, 2, 3, 4},
         [this] { intro().showGameMap(); },
         [this] { return map().gameCompleted()->parent() != nullptr; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        launch(c.saved);
        c.open();
        runMs(1200);
        ASSERT_TRUE(c.stillOpen());
        key(rt::key::ESCAPE);
        // Closing may be animated, so stillOpen() is asked only after this wait.
        runMs(700);
        EXPECT_FALSE(c.stillOpen());
        // The Escape that closed the screen must not also pass for "any key" on the map beneath
        // it.
        EXPECT_FALSE(game->levelStarting());
        restart(true);
    }
}

TEST_F(ScreenTest, EscapeOnTheMenuAsksWhetherToQuitAndOnlyYesQuits) {
    launch();
    key(rt::key::ESCAPE);
    QuitQuestion* q = intro().quitQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->focus().focused(), &q->noButton());  // Return on the question does not leave
    // The menu under it answers nothing meanwhile.
    clickOn(*intro().playBtn);
    EXPECT_FALSE(intro().mapShown());
    // Presses "No", which has the focus from the start. From here q may no longer be valid, so the
    // question is fetched anew each time.
    key(rt::key::ENTER);
    EXPECT_EQ(intro().quitQuestion(), nullptr);
    EXPECT_FALSE(R().quitRequested());
    key(rt::key::ESCAPE);
    ASSERT_NE(intro().quitQuestion(), nullptr);
    key(rt::key::ESCAPE);  // Escape is "No"
    EXPECT_EQ(intro().quitQuestion(), nullptr);
    EXPECT_FALSE(R().quitRequested());
    // The menu is the menu again.
    key(rt::key::ENTER);
    EXPECT_TRUE(intro().mapShown());
}

TEST_F(ScreenTest, TheQuitItemStandsLastUnderTheOthersAndYesEndsTheProgram) {
    launch();
    ASSERT_TRUE(intro().quitBtn);
    EXPECT_EQ(intro().buttons.back(), intro().quitBtn);
    EXPECT_EQ(intro().buttons.front(), intro().playBtn);  // "Play" keeps its place
    // The items move into place on entering, so their positions are read only once they have
    // settled.
    runMs(1500);
    EXPECT_EQ(intro().playBtn->y, 140);
    // Both rectangles are taken against the same target, so their y values can be compared
    // although the two buttons may have different parents.
    rt::Rect quit = intro().quitBtn->getBounds(nullptr), like = intro().likeButton().getBounds(nullptr);
    EXPECT_LT(quit.y + quit.height, like.y);
    clickOn(*intro().quitBtn);
    QuitQuestion* q = intro().quitQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(R().quitRequested());
    clickOn(q->yesButton());
    EXPECT_TRUE(R().quitRequested());
}

TEST_F(PhoneMenuTest, ThePhoneMenuHasNoQuitAndEscapeAsksNothing) {
    launch<TezrinAndroid>();
    // On the phone these two buttons still exist and are only hidden, so they can be dereferenced
    // here.
    EXPECT_FALSE(game->intro()->quitBtn->visible);
    EXPECT_FALSE(game->intro()->optionsBtn->visible);
    key(rt::key::ESCAPE);
    EXPECT_EQ(game->intro()->quitQuestion(), nullptr);
}

TEST_F(ScreenTest, ALinkWithNoAddressIsNotShownAndTheOtherButtonsCloseUp) {
    setenv("TEZRIN_PROMOTION_SITE_URL", "", 1);
    setenv("TEZRIN_SOCIAL_PAGE_URL", "", 1);
    launch();
    // The addresses are needed only during launch(). Removing them before the first check means a
    // failing ASSERT cannot leave them set for later tests.
    unsetenv("TEZRIN_PROMOTION_SITE_URL");
    unsetenv("TEZRIN_SOCIAL_PAGE_URL");
    EXPECT_FALSE(intro().moreBtn->visible);
    EXPECT_FALSE(intro().likeButton().visible);
    ASSERT_EQ(intro().buttons.size(), 5u);
    runMs(1500);
    EXPECT_EQ(intro().buttons[2], intro().creditBtn);
    EXPECT_EQ(intro().creditBtn->y, 140 + 2 * Intro::BUTTON_STEP);  // where "Play more games" stands otherwise
    // The focus never lands on them.
    for (int i = 0; i < 8; ++i) {
        // Eight Tabs are more than the five items left, so the focus has time to pass the end of
        // the list and come round.
        key(MenuFocus::TAB);
        EXPECT_NE(intro().focus().focused(), intro().moreBtn.get());
        EXPECT_NE(intro().focus().focused(), &intro().likeButton());
    }
    // Visibility is decided at each launch, so with the variables gone both links must come back.
    restart();
    launch();
    EXPECT_TRUE(intro().moreBtn->visible);
    EXPECT_TRUE(intro().likeButton().visible);
}
