/*
 * Fades a dark panel in and, once it is on the stage, connects the score service if needed and
 * opens the service's board on it. A close report, an error and a failed connection all end in
 * close(), which stops listening to the controller before the screen leaves its parent.
 */
#include "screen/ScoreBoard.h"

#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "screen/Intro.h"
#include "screen/LeaderboardBoard.h"

ScoreBoard::ScoreBoard(Intro& intro, std::int32_t score) : flow_(&intro.tezrinGame) {
    if (score != 0) options_.score = score;
}

ScoreBoard::~ScoreBoard() { stopListening(); }

void ScoreBoard::stopListening() {
    // An expired flowAlive_ on a tracked controller means it is gone, and flow_ then points at
    // nothing usable. An untracked controller is taken as still there.
    if (flow_ && (!flowTracked_ || !flowAlive_.expired())) flow_->flowEvents().offAll(this);
    flow_ = nullptr;
}

std::shared_ptr<ScoreBoard> ScoreBoard::make(Intro& intro, std::int32_t score) {
    auto s = std::make_shared<ScoreBoard>(intro, score);
    s->graphics.beginFill(0x000000, 0.8);
    s->graphics.drawRect(0, 0, 600, 350);
    s->alpha = 0;
    rt::Runtime::get().tweens().to(s, 0.6, {{rt::Prop::Alpha, 1}});
    s->on(rt::ev::ADDED_TO_STAGE, s.get(), [p = s.get()](rt::Event& e) {
        if (e.target == p) p->attached();
    });
    return s;
}

std::string ScoreBoard::boardId() {
    static const char* hex = "0123456789abcdef";
    std::string id;
    // The mask keeps the index within the 16 digits: an entry of 18 would give '2'.
    for (int d : svc::Settings::leaderboardIdDigits()) id += hex[d & 15];
    return id;
}

void ScoreBoard::attached() {
    off(rt::ev::ADDED_TO_STAGE, this);
    if (!flow_) return;
    ScreenFlow& flow = *flow_;
    if (auto* owner = dynamic_cast<rt::DisplayObject*>(&flow.flowEvents())) {
        flowAlive_ = owner->weak_from_this();
        flowTracked_ = !flowAlive_.expired();
    }
    // Listen before connecting, since the failure may be announced during connectToScoreService()
    // itself.
    flow.flowEvents().on(ScreenFlow::SCORE_SERVICE_FAILED, this, [this](rt::Event&) {
        svc::Services::scoreService().closeLeaderboard();
        close();
    });
    if (!svc::Services::scoreService().connected()) flow.connectToScoreService();
    // A connection that failed at once has closed the screen already.
    if (!closed_) showBoard();
}

void ScoreBoard::showBoard() {
    options_.boardId = boardId();
    options_.resolution = "600x350";
    std::weak_ptr<rt::DisplayObject> w = weak_from_this();
    // The screen may be gone when the callback runs, so the weak pointer is checked before `this`
    // is used.
    options_.onClose = [this, w] {
        if (!w.expired()) close();
    };
    options_.onError = [this, w](const std::string& m) {
        if (!w.expired()) close(m);
    };
    board_ = LeaderboardBoard::show(*this, options_);
}

void ScoreBoard::close(const std::string& message) {
    if (closed_) return;
    closed_ = true;
    if (!message.empty()) svc::TraceConsole::trace(message);
    stopListening();
    // The parent may hold the last reference, so this one keeps the object alive until the
    // function ends.
    auto keep = weak_from_this().lock();
    if (parent()) parent()->removeChild(this);
}
