/*
 * Checks ScoreService's offline behaviour for adverts, connecting and the leaderboard. The test
 * sets an outcome or fills in a request, calls the service and looks at the callbacks straight
 * after the call returns, so the service has to run them before returning. The leaderboard part
 * follows one board from being shown, through a score entry, to being closed.
 */
#include "ServiceTestDir.h"

#include "platform/services/ScoreService.h"

namespace svc::testing {
namespace {

using ScoreServiceTest = ServiceTestDir;

enum class Kind { PreGame, BetweenLevels, ClickAway };

struct AdCase {
    Kind kind;
    AdOutcome outcome;
    // The callbacks expected, in order. An extra, missing or swapped one fails the case.
    std::vector<std::string> reports;
};

TEST_F(ScoreServiceTest, AdvertsReportAtOnce) {
    const AdCase cases[] = {
        {Kind::PreGame, AdOutcome::Failed, {"failed"}},
        {Kind::PreGame, AdOutcome::Finished, {"started", "finished"}},
        // The level's start screen moves on only when it hears "finished".
        {Kind::BetweenLevels, AdOutcome::Failed, {"failed", "finished"}},
        {Kind::BetweenLevels, AdOutcome::Finished, {"started", "finished"}},
        {Kind::ClickAway, AdOutcome::Failed, {"failed"}},
        {Kind::ClickAway, AdOutcome::Finished, {"started", "loaded 300x250", "finished"}},
    };
    for (const auto& c : cases) {
        // A new service for each case, so that no outcome carries over from the one before.
        ScoreService service;
        service.setAdOutcome(c.outcome);
        std::vector<std::string> reports;
        AdCallbacks cb;
        cb.onStarted = [&] { reports.push_back("started"); };
        cb.onFinished = [&] { reports.push_back("finished"); };
        cb.onSkipped = [&] { reports.push_back("skipped"); };
        cb.onFailed = [&] { reports.push_back("failed"); };
        // The size is part of the text, so the click-away case also checks the numbers passed:
        // 300x250, although the request names 600x350.
        cb.onLoaded = [&](int w, int h) { reports.push_back("loaded " + std::to_string(w) + "x" + std::to_string(h)); };
        AdRequest request{"7c3e9a1f52b8d046", "600x350", 3000, false, false};
        switch (c.kind) {
            case Kind::PreGame:
                service.showPreGameAd(request, cb);
                break;
            case Kind::BetweenLevels:
                service.showBetweenLevelsAd(request, cb);
                break;
            case Kind::ClickAway:
                service.showClickAwayAd(request, cb);
                break;
        }
        // Prints kind and outcome as numbers, since all cases run in one test and a failure must
        // say which it was.
        EXPECT_EQ(reports, c.reports) << static_cast<int>(c.kind) << "/" << static_cast<int>(c.outcome);
    }
}

TEST_F(ScoreServiceTest, ConnectSucceedsOfflineOrReportsTheConfiguredFailure) {
    ScoreService service;
    std::vector<std::string> errors;
    EXPECT_FALSE(service.connected());
    // The callback is for errors only; success shows through connected().
    service.connect("7c3e9a1f52b8d046", [&](const std::string& m) { errors.push_back(m); });
    EXPECT_TRUE(service.connected());
    EXPECT_EQ(service.gameId(), "7c3e9a1f52b8d046");
    EXPECT_TRUE(errors.empty());

    service.setConnectFailure("no route");
    service.connect("7c3e9a1f52b8d046", [&](const std::string& m) { errors.push_back(m); });
    // A failed attempt also ends the connection made before it.
    EXPECT_FALSE(service.connected());
    EXPECT_EQ(errors, std::vector<std::string>{"no route"});
}

TEST_F(ScoreServiceTest, ShownBoardTakesItsScoreOnceAndClosesThroughItsCallback) {
    ScoreService service;
    int closes = 0;
    LeaderboardRequest request;
    request.boardId = "a3f07c1e592d86b4";
    request.score = 1500;
    request.onClose = [&] { ++closes; };
    service.showLeaderboard(request);
    ASSERT_TRUE(service.leaderboardShown());
    // The request sets no resolution, so this is the default.
    EXPECT_EQ(service.shownLeaderboard().resolution, "600x350");

    EXPECT_TRUE(service.submitShownScore("Ana"));
    // The second entry is refused while the board is still open, and the list keeps a single row.
    EXPECT_FALSE(service.submitShownScore("Ana")) << "a score is entered once";
    auto top = service.leaderboard().top("a3f07c1e592d86b4", 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].player, "Ana");
    EXPECT_EQ(top[0].score, 1500);

    // Closing by the player runs onClose; closeLeaderboard(), used further down, does not.
    service.closedByPlayer();
    EXPECT_FALSE(service.leaderboardShown());
    EXPECT_EQ(closes, 1);

    // Closed by the game: no callback.
    service.showLeaderboard(request);
    service.closeLeaderboard();
    EXPECT_FALSE(service.leaderboardShown());
    // No board is open at this point, so the call must not run the callback of the last one.
    service.closedByPlayer();
    EXPECT_EQ(closes, 1);

    // Without a score the board is only for viewing: nothing can be entered, and the list stays at
    // one row.
    LeaderboardRequest viewOnly;
    viewOnly.boardId = "a3f07c1e592d86b4";
    service.showLeaderboard(viewOnly);
    EXPECT_FALSE(service.submitShownScore("Bo"));
    EXPECT_EQ(service.leaderboard().top("a3f07c1e592d86b4", 10).size(), 1u);
}

}  // namespace
}  // namespace svc::testing
