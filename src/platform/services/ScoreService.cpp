/*
 * Answers connection, advert and leaderboard requests locally, running callbacks inside the call
 * that caused them. The advert methods turn adOutcome_ into a sequence of callbacks. The
 * leaderboard methods share shown_: showLeaderboard() fills it, submitShownScore() takes the score
 * out of it, and both closing methods empty it.
 */
#include "platform/services/ScoreService.h"

#include "platform/services/TraceConsole.h"

namespace svc {

namespace {

// Calling an empty std::function throws, so this check lets a caller leave callbacks unset.
void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

void ScoreService::connect(std::string gameId, ErrorCallback onError) {
    gameId_ = std::move(gameId);
    onError_ = std::move(onError);
    // The id and callback are already stored here, so gameId() gives the new id even after a
    // failed connect.
    if (connectFailure_) {
        connected_ = false;
        TraceConsole::trace("score service: connection failed: " + *connectFailure_);
        if (onError_) onError_(*connectFailure_);
        return;
    }
    connected_ = true;
    TraceConsole::trace("score service: connected (offline)");
}

void ScoreService::showPreGameAd(const AdRequest&, const AdCallbacks& callbacks) {
    if (adOutcome_ == AdOutcome::Failed) {
        TraceConsole::trace("score service: pre-game advert failed: no adverts offline");
        call(callbacks.onFailed);
        return;
    }
    call(callbacks.onStarted);
    call(callbacks.onFinished);
}

void ScoreService::showBetweenLevelsAd(const AdRequest&, const AdCallbacks& callbacks) {
    if (adOutcome_ == AdOutcome::Failed) {
        TraceConsole::trace("score service: between-levels advert failed: no adverts offline");
        call(callbacks.onFailed);
    } else {
        call(callbacks.onStarted);
    }
    // Runs on both paths: a failure gives onFailed then onFinished, whereas the other two advert
    // kinds stop after onFailed.
    call(callbacks.onFinished);
}

void ScoreService::showClickAwayAd(const AdRequest&, const AdCallbacks& callbacks) {
    if (adOutcome_ == AdOutcome::Failed) {
        TraceConsole::trace("score service: click-away advert failed: no adverts offline");
        call(callbacks.onFailed);
        return;
    }
    call(callbacks.onStarted);
    if (callbacks.onLoaded) callbacks.onLoaded(CLICK_AWAY_WIDTH, CLICK_AWAY_HEIGHT);
    call(callbacks.onFinished);
}

void ScoreService::unloadClickAwayAd() {}

void ScoreService::showLeaderboard(LeaderboardRequest request) {
    TraceConsole::trace("score service: leaderboard " + request.boardId +
                        (request.score ? " offering " + std::to_string(*request.score) : std::string()));
    // Moved only after the trace has read it. A board still shown is replaced without its onClose
    // being called.
    shown_ = std::move(request);
}

bool ScoreService::submitShownScore(std::string_view playerName) {
    if (!shown_ || !shown_->score) return false;
    const std::int32_t score = *shown_->score;
    // Cleared before submitting, so a second call returns false whatever submit() answered.
    shown_->score.reset();
    return leaderboard_.submit(shown_->boardId, playerName, score);
}

void ScoreService::closeLeaderboard() { shown_.reset(); }

void ScoreService::closedByPlayer() {
    if (!shown_) return;
    // The callback may open the board again; hide this one first.
    auto onClose = std::move(shown_->onClose);
    // This destroys the stored request, which is why onClose was moved to a local.
    shown_.reset();
    call(onClose);
}

}  // namespace svc
