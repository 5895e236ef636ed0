#pragma once
// The local leaderboard drawn over the game: a panel with the best ten totals and a close button.
// Opening it asks the score service to show the board; an offered score is entered at once under
// the player's name on this device.
#include <memory>
#include <string>

#include "platform/services/ScoreService.h"
#include "runtime/Sprite.h"
#include "kit/ui/MenuFocus.h"

class LeaderboardBoard : public rt::Sprite {
public:
    LeaderboardBoard() : focus_(*this) {}
    static inline const char* PLAYER_NAME = "You";
    // Shows the board on top of `over`; returns it (already attached).
    static std::shared_ptr<LeaderboardBoard> show(rt::DisplayObjectContainer& over, svc::LeaderboardRequest request);
    void close();  // the close button: hides it and tells the service (which calls onClose)
    int rows() const { return rows_; }

private:
    void build(const std::string& boardId, std::optional<std::int32_t> highlight);
    int rows_ = 0;
    MenuFocus focus_;
};
