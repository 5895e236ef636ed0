#pragma once
// The advertising-and-leaderboard service, local and offline.
//
// connect() succeeds at once without a network. Adverts never play: each
// request reports its outcome through the callbacks before it returns, so no
// screen ever waits for one (the outcome is "failed" unless set otherwise).
// The between-levels advert always ends with onFinished, because the level's
// start screen moves on only on that report.
//
// The board itself is drawn by the display layer: showLeaderboard() records
// the request, the board reads shownLeaderboard() and leaderboard().top(),
// submits through submitShownScore() and calls closedByPlayer() from its
// close button.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Leaderboard.h"

namespace svc {

enum class AdOutcome { Failed, Finished };

struct AdRequest {
    std::string gameId;
    std::string resolution = "600x350";
    int timeoutMs = 0;
    bool showProgressBar = false;
    bool showBackground = false;
};

struct AdCallbacks {
    std::function<void()> onStarted;
    std::function<void()> onFinished;
    std::function<void()> onSkipped;
    std::function<void()> onFailed;
    std::function<void(int width, int height)> onLoaded;
};

struct LeaderboardRequest {
    std::string boardId;
    std::string resolution = "600x350";
    std::optional<std::int32_t> score;  // offered for submission
    std::function<void()> onClose;
    std::function<void(const std::string& message)> onError;
};

class ScoreService {
public:
    using ErrorCallback = std::function<void(const std::string& message)>;

    // The size a click-away advert reports when adverts are set to finish.
    static constexpr int CLICK_AWAY_WIDTH = 300;
    static constexpr int CLICK_AWAY_HEIGHT = 250;

    void connect(std::string gameId, ErrorCallback onError);
    bool connected() const { return connected_; }
    const std::string& gameId() const { return gameId_; }

    // Makes the following connects fail with this message (nothing: succeed).
    void setConnectFailure(std::optional<std::string> message) { connectFailure_ = std::move(message); }

    void setAdOutcome(AdOutcome outcome) { adOutcome_ = outcome; }
    AdOutcome adOutcome() const { return adOutcome_; }

    void showPreGameAd(const AdRequest& request, const AdCallbacks& callbacks);
    void showBetweenLevelsAd(const AdRequest& request, const AdCallbacks& callbacks);
    void showClickAwayAd(const AdRequest& request, const AdCallbacks& callbacks);
    void unloadClickAwayAd();

    void showLeaderboard(LeaderboardRequest request);
    bool leaderboardShown() const { return shown_.has_value(); }
    // Only while leaderboardShown().
    const LeaderboardRequest& shownLeaderboard() const { return *shown_; }
    // Enters the offered score under the player's name, once; false when no
    // score is offered (or it was already entered) or it could not be saved.
    bool submitShownScore(std::string_view playerName);
    // The game closes the board: no callback.
    void closeLeaderboard();
    // The board's close button: hides it and calls the request's onClose.
    void closedByPlayer();

    Leaderboard& leaderboard() { return leaderboard_; }

private:
    bool connected_ = false;
    std::string gameId_;
    ErrorCallback onError_;
    std::optional<std::string> connectFailure_;
    AdOutcome adOutcome_ = AdOutcome::Failed;
    std::optional<LeaderboardRequest> shown_;
    Leaderboard leaderboard_;
};

}  // namespace svc
