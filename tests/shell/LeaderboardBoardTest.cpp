/*
 * Opens the leaderboard over a sprite with one total already stored, checks that the offered score
 * is entered beside it, then closes the board with pointer input sent through the stage.
 */
#include "screen/LeaderboardBoard.h"
#include "support/ShellFixture.h"

TEST_F(ShellTest, LeaderboardShowsStoredTotalsAndClosesWithItsButton) {
    auto& service = svc::Services::scoreService();
    service.leaderboard().submit("board1", "Ana", 900);
    auto over = std::make_shared<rt::Sprite>();
    R().stage().addChild(over);
    int closed = 0;
    svc::LeaderboardRequest req;
    req.boardId = "board1";
    req.score = 1500;
    req.onClose = [&] { ++closed; };
    auto board = LeaderboardBoard::show(*over, req);
    EXPECT_TRUE(service.leaderboardShown());
    EXPECT_EQ(board->rows(), 2);  // the offered total was entered
    // 1500 beats Ana's 900, so the first place shows that the offered score itself was stored.
    EXPECT_EQ(service.leaderboard().top("board1", 1)[0].score, 1500);
    // Press and release on the close button.
    R().stage().queuePointer(rt::Stage::InputType::PointerDown, 300, 298);
    R().stage().queuePointer(rt::Stage::InputType::PointerUp, 300, 298);
    R().frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(service.leaderboardShown());
    EXPECT_EQ(board->parent(), nullptr);
}
