/*
 * Checks that scores are ranked per board, persist from one Leaderboard object to the next,
 * survive a damaged file and stay usable when saving fails. ServiceTestDir supplies the app folder
 * and collects messages in lines, whose count shows how often the player was told.
 */
#include "ServiceTestDir.h"

#include <nlohmann/json.hpp>

#include "platform/services/Leaderboard.h"

namespace svc::testing {
namespace {

using LeaderboardTest = ServiceTestDir;

// Flattens entries to "player:score", so one comparison covers both order and content.
std::vector<std::string> ranking(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.player + ":" + std::to_string(e.score));
    return out;
}

TEST_F(LeaderboardTest, BestScoreFirstAndEqualScoresByArrival) {
    {
        Leaderboard board;
        struct Submission {
            const char* board;
            const char* player;
            std::int32_t score;
        };
        // Bo and Fe tie at 900 and Bo came first, so Bo leads. Cy's 5000 belongs to b2 and must
        // not show up in b1.
        const Submission subs[] = {{"b1", "Ana", 300}, {"b1", "Bo", 900}, {"b2", "Cy", 5000},
                                   {"b1", "Di", 300},  {"b1", "Ed", -10}, {"b1", "Fe", 900}};
        for (const auto& s : subs) ASSERT_TRUE(board.submit(s.board, s.player, s.score));
    }
    Leaderboard later;  // a new run reads what the last one saved
    EXPECT_EQ(ranking(later.top("b1", 10)),
              (std::vector<std::string>{"Bo:900", "Fe:900", "Ana:300", "Di:300", "Ed:-10"}));
    EXPECT_EQ(ranking(later.top("b1", 2)), (std::vector<std::string>{"Bo:900", "Fe:900"}));
    EXPECT_EQ(ranking(later.top("b2", 10)), (std::vector<std::string>{"Cy:5000"}));
    EXPECT_TRUE(later.top("none", 10).empty());
    EXPECT_EQ(namesIn(app()), std::vector<std::string>{"leaderboard.json"});
    EXPECT_TRUE(lines.empty());
}

TEST_F(LeaderboardTest, DamagedFileIsSetAsideAndGoodEntriesKept) {
    // Bo's score is text, so that entry alone is dropped.
    const std::string text = R"({"format": 1, "boards": {"b1": [
        {"player": "Ana", "score": 300, "order": 1},
        {"player": "Bo", "score": "lots", "order": 2},
        {"player": "Cy", "score": 200, "order": 3}]}})";
    writeFile(app() / "leaderboard.json", text);
    Leaderboard board;
    EXPECT_EQ(ranking(board.top("b1", 10)), (std::vector<std::string>{"Ana:300", "Cy:200"}));
    ASSERT_EQ(lines.size(), 1u);
    auto names = namesIn(app());
    ASSERT_EQ(names.size(), 2u);
    // The second name must be the copy kept aside, holding the damaged text byte for byte.
    EXPECT_EQ(readFile(app() / names[1]), text);
    ASSERT_TRUE(board.submit("b1", "Di", 250));
    EXPECT_EQ(ranking(Leaderboard().top("b1", 10)), (std::vector<std::string>{"Ana:300", "Di:250", "Cy:200"}));

    // The same board object now returns nothing, so top() reads the file again instead of
    // answering from memory.
    writeFile(app() / "leaderboard.json", "{\"boards\": ");
    EXPECT_TRUE(board.top("b1", 10).empty());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LeaderboardTest, RefusedSubmissionStaysOnTheBoardForTheRun) {
    blockDataFolder();
    Leaderboard board;
    EXPECT_FALSE(board.submit("b1", "Ana", 10));
    EXPECT_FALSE(board.submit("b1", "Bo", 20));
    EXPECT_FALSE(board.lastError().empty());
    EXPECT_EQ(ranking(board.top("b1", 10)), (std::vector<std::string>{"Bo:20", "Ana:10"}));
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
}  // namespace svc::testing
