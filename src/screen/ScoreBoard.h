#pragma once
// The leaderboard screen: darkens the window and asks the leaderboard service to show its board,
// offering a score when one is given. It closes when the service reports close or an error, or when
// the connection to the service fails.
#include <memory>
#include <string>

#include "platform/services/ScoreService.h"
#include "runtime/Sprite.h"
#include "screen/ScreenFlow.h"

class Intro;
class LeaderboardBoard;

class ScoreBoard : public rt::Sprite {
public:
    ScoreBoard(Intro& intro, std::int32_t score);
    ~ScoreBoard() override;
    // A score of 0 shows the board only.
    static std::shared_ptr<ScoreBoard> make(Intro& intro, std::int32_t score = 0);
    // The board id, one hexadecimal digit per entry of the stored table.
    static std::string boardId();

    void close(const std::string& message = "");
    const svc::LeaderboardRequest& options() const { return options_; }
    bool closed() const { return closed_; }

private:
    void attached();
    void showBoard();
    void stopListening();
    ScreenFlow* flow_;  // the controller, reached through the menu; none once closed
    // Whether the controller still lives: the board can outlive it when the whole tree is torn
    // down (at the end, or a test's), and must not reach back into it then.
    std::weak_ptr<rt::DisplayObject> flowAlive_;
    bool flowTracked_ = false;
    svc::LeaderboardRequest options_;
    std::shared_ptr<LeaderboardBoard> board_;
    bool closed_ = false;
};
