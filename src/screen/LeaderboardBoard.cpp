/*
 * Opens a panel of the best totals over another container and reports its closing to the score
 * service. show() hands over the request, enters the offered score if there is one, and only then
 * builds the panel from the service's table. The close button and the focus's back action both
 * lead to close().
 */
#include "screen/LeaderboardBoard.h"

#include "kit/TextHelper.h"
#include "platform/services/Services.h"
#include "runtime/Shape.h"
#include "kit/ui/MButton.h"
#include "kit/Press.h"

std::shared_ptr<LeaderboardBoard> LeaderboardBoard::show(rt::DisplayObjectContainer& over,
                                                         svc::LeaderboardRequest request) {
    auto& service = svc::Services::scoreService();
    // The board's id and the score are copied out first, because the request is moved into the
    // service below.
    std::string boardId = request.boardId;
    auto offered = request.score;
    service.showLeaderboard(std::move(request));
    if (offered) service.submitShownScore(PLAYER_NAME);
    auto b = std::make_shared<LeaderboardBoard>();
    // Built after the score is submitted, so that the list read in build() can already contain it.
    b->build(boardId, offered);
    over.addChild(b);
    return b;
}

void LeaderboardBoard::build(const std::string& boardId, std::optional<std::int32_t> highlight) {
    auto shade = std::make_shared<rt::Shape>();
    shade->graphics.beginFill(0x000000, 0.6);
    shade->graphics.drawRect(0, 0, 600, 350);
    addChild(shade);
    auto panel = std::make_shared<rt::Shape>();
    panel->graphics.lineStyle(3, 0x332915);
    panel->graphics.beginFill(0xF4E6C3);
    panel->graphics.drawRoundRect(150, 25, 300, 300, 24);
    addChild(panel);
    auto title = TextHelper::createLabel("<b>Best totals</b>", 20, 0x332915, "_arabolic", true);
    title->x = 300 - title->boxWidth() / 2;
    title->y = 35;
    addChild(title);
    auto entries = svc::Services::scoreService().leaderboard().top(boardId, 10);
    rows_ = int(entries.size());
    double rowY = 70;
    int place = 1;
    bool marked = false;
    for (auto& e : entries) {
        // Only the first row with the player's name and the offered score is coloured: with two
        // rows of 500 for "You", the upper one. A score outside the top ten marks nothing.
        bool mine = highlight && !marked && e.score == *highlight && e.player == PLAYER_NAME;
        marked |= mine;
        std::uint32_t colour = mine ? 0xB03A00 : 0x332915;
        auto label = TextHelper::createLabel(std::to_string(place) + ". " + e.player, 14, colour, "_arabolic", true);
        label->x = 175;
        label->y = rowY;
        auto score = TextHelper::createLabel(std::to_string(e.score), 14, colour, "_arabolic", true);
        // Subtracting the width lines the scores up on their right edge at 425, however many
        // digits they have.
        score->x = 425 - score->boxWidth();
        score->y = rowY;
        addChild(label);
        addChild(score);
        rowY += 20;
        ++place;
    }
    if (entries.empty()) {
        auto none = TextHelper::createLabel("No scores yet", 14, 0x332915, "_arabolic", true);
        none->x = 300 - none->boxWidth() / 2;
        none->y = 150;
        addChild(none);
    }
    auto closeBtn = MButton::make("close", 0x332915, 16);
    closeBtn->x = 300;
    closeBtn->y = 290;
    addChild(closeBtn);
    closeBtn->on(press::clickEvent(), this, [this](rt::Event&) { close(); });
    focus_.setButtons({closeBtn});
    focus_.onBack = [this] { close(); };
}

void LeaderboardBoard::close() {
    // Removal from the parent may drop the last reference; keep holds the board until the function
    // ends.
    auto keep = weak_from_this().lock();
    if (parent()) parent()->removeChild(this);
    svc::Services::scoreService().closedByPlayer();
}
