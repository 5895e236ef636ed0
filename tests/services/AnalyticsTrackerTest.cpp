/*
 * Checks that hits reach two places: numbered JSON lines in analytics.jsonl, and a bounded list in
 * memory. The tests put obstacles where the log belongs (a blocked folder, a symbolic link, a
 * FIFO) and expect the memory list to go on filling while the file side gives way. Others cover
 * the order of calls around start(), the numbering and the rotation of the log. The console lines
 * gathered in the fixture show whether the tracker complained.
 */
#include "ServiceTestDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "platform/services/AnalyticsTracker.h"

namespace svc::testing {
namespace {

class AnalyticsTrackerTest : public ServiceTestDir {
protected:
    // Parses the log line by line. json::parse throws on a malformed line, so a half-written hit
    // fails the calling test instead of being skipped.
    std::vector<nlohmann::json> fileLines() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(readFile(app() / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsTrackerTest, EachCallAppendsOneNumberedLine) {
    // A line left by an earlier run must survive, since the log is appended to. Its number is also
    // 1, the first number the new tracker gives: numbering starts afresh with each tracker.
    writeFile(app() / "analytics.jsonl", "{\"seq\":1,\"type\":\"pageview\",\"path\":\"/earlier-run\"}\n");
    AnalyticsTracker tracker;
    // Before start() a hit is dropped altogether: it appears neither in the file, which ends with
    // 1 + 3 = 4 lines, nor in the recent list, and it uses up no number.
    tracker.trackPageview("/ignored-before-start");
    tracker.start("UA-58213409-1", "standalone");
    tracker.trackPageview("/");
    tracker.trackEvent("game", "exit", "Desert", 1);
    tracker.trackEvent("game", "score", "total", -3);

    auto logged = fileLines();
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0]["path"], "/earlier-run");
    // The time is copied from the logged line itself, so comparing whole objects still proves that
    // no key is missing or extra. Its form is checked separately below.
    EXPECT_EQ(logged[1],
              (nlohmann::json{{"seq", 1}, {"time", logged[1]["time"]}, {"type", "pageview"}, {"path", "/"}}));
    EXPECT_EQ(logged[2],
              (nlohmann::json{{"seq", 2},
                              {"time", logged[2]["time"]},
                              {"type", "event"},
                              {"category", "game"},
                              {"action", "exit"},
                              {"label", "Desert"},
                              {"value", 1}}));
    EXPECT_EQ(logged[3]["seq"], 3);
    EXPECT_EQ(logged[3]["value"], -3);
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    // Starts at 1 because the line written by hand at index 0 has no time.
    for (std::size_t i = 1; i < logged.size(); ++i)
        EXPECT_TRUE(std::regex_match(logged[i]["time"].get<std::string>(), iso)) << logged[i]["time"];

    ASSERT_EQ(tracker.recent().size(), 3u);
    EXPECT_EQ(tracker.recent()[0].path, "/");
    EXPECT_EQ(tracker.recent()[1].label, "Desert");
    EXPECT_EQ(tracker.recent()[2].sequence, 3u);
    EXPECT_TRUE(this->lines.empty()) << "a working tracker writes nothing to the console";
}

TEST_F(AnalyticsTrackerTest, FileOutputOffStillKeepsTheRecentList) {
    AnalyticsTracker tracker;
    // Set before start(), so no file is created at any point.
    tracker.setFileOutput(false);
    tracker.start("UA-58213409-1", "standalone");
    tracker.trackPageview("/credit");
    EXPECT_FALSE(std::filesystem::exists(app() / "analytics.jsonl"));
    ASSERT_EQ(tracker.recent().size(), 1u);
    EXPECT_EQ(tracker.recent()[0].type, "pageview");
}

TEST_F(AnalyticsTrackerTest, RecentListIsBounded) {
    AnalyticsTracker tracker;
    tracker.setFileOutput(false);
    tracker.start("UA-58213409-1", "standalone");
    // The values run from 0 to RECENT_LIMIT + 4, five more than the list holds. The entries with
    // values 0 to 4 fall off the front, which leaves 5 as the oldest.
    for (std::size_t i = 0; i < AnalyticsTracker::RECENT_LIMIT + 5; ++i)
        tracker.trackEvent("game", "settings", "mute", static_cast<std::int32_t>(i));
    ASSERT_EQ(tracker.recent().size(), AnalyticsTracker::RECENT_LIMIT);
    EXPECT_EQ(tracker.recent().front().value, 5);
    // Numbers count from 1 and go on past dropped entries, so the last one equals the number of
    // hits sent, not the length of the list.
    EXPECT_EQ(tracker.recent().back().sequence, AnalyticsTracker::RECENT_LIMIT + 5);
}

TEST_F(AnalyticsTrackerTest, WriteErrorsGiveOneLineAndNothingElse) {
    blockDataFolder();
    AnalyticsTracker tracker;
    tracker.start("UA-58213409-1", "standalone");
    // All three writes fail, but only the first may be reported; otherwise a broken disk would
    // fill the console with a line for each hit.
    for (int i = 0; i < 3; ++i) tracker.trackPageview("/");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics"), std::string::npos) << lines[0];
    EXPECT_EQ(tracker.recent().size(), 3u);
}

TEST_F(AnalyticsTrackerTest, ALinkInTheLogsPlaceIsNotFollowed) {
    const auto outside = dir / "outside.txt";
    writeFile(outside, "untouched\n");
    // The folder has to exist before the link can be put in it.
    std::filesystem::create_directories(app());
    std::filesystem::create_symlink(outside, app() / "analytics.jsonl");
    AnalyticsTracker tracker;
    tracker.start("UA-58213409-1", "standalone");
    tracker.trackPageview("/");
    EXPECT_EQ(readFile(outside), "untouched\n");
    EXPECT_EQ(tracker.recent().size(), 1u) << "the hit is still recorded in memory";
}

TEST_F(AnalyticsTrackerTest, AFifoInTheLogsPlaceNeverHoldsTheGame) {
    std::filesystem::create_directories(app());
    const auto log = app() / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    AnalyticsTracker tracker;
    tracker.start("UA-58213409-1", "standalone");
    // No reader: a blocking open would wait here for ever.
    tracker.trackPageview("/");
    // A reader: the open succeeds, but nothing is written into a FIFO.
    const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the reading end open at once even though no writer has the FIFO open.
    ASSERT_GE(reader, 0);
    tracker.trackPageview("/menu");
    char buf[64];
    // read() gives 0 when no writer has the FIFO open and -1 when one does but has sent nothing,
    // so both mean that no line arrived.
    EXPECT_LE(::read(reader, buf, sizeof buf), 0) << "no line went into the FIFO";
    ::close(reader);
    EXPECT_EQ(tracker.recent().size(), 2u) << "the hits are still recorded in memory";
    // symlink_status looks at the entry itself, which shows the tracker did not replace the FIFO
    // with a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(log).type(), std::filesystem::file_type::fifo);
}

TEST_F(AnalyticsTrackerTest, TheLogIsRotatedAndKeepsOneOldCopy) {
    AnalyticsTracker tracker;
    tracker.start("UA-58213409-1", "standalone");
    // The label makes up most of each line, so the hit count below can be worked out from its 1000
    // bytes; the other keys only make the lines longer.
    const std::string label(1000, 'x');
    // Enough hits to fill the log more than twice.
    const int hits = int(3 * AnalyticsTracker::ROTATE_BYTES / label.size());
    for (int i = 0; i < hits; ++i) tracker.trackEvent("game", "exit", label, i);

    const auto log = app() / "analytics.jsonl";
    const auto old = app() / "analytics.jsonl.1";
    // The log may run past ROTATE_BYTES by the line that crosses it, hence the slack of two
    // labels, 2000 bytes.
    EXPECT_LE(std::filesystem::file_size(log), AnalyticsTracker::ROTATE_BYTES + 2 * label.size());
    EXPECT_LE(std::filesystem::file_size(old), AnalyticsTracker::ROTATE_BYTES + 2 * label.size());
    // A second rotation must replace the old copy, not add a third file.
    EXPECT_EQ(namesIn(app()), (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
    // Nothing recent is lost: the new log goes on from the old copy's last line.
    auto current = fileLines();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["value"], hits - 1);
    std::istringstream older(readFile(old));
    std::string last;
    for (std::string line; std::getline(older, line);) last = line;
    // Each value is its hit's index, so neighbouring hits differ by one. A gap between the two
    // files would mean a hit was lost while rotating.
    EXPECT_EQ(nlohmann::json::parse(last)["value"].get<int>() + 1, current.front()["value"].get<int>());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace svc::testing
