#pragma once
// The local leaderboard: submitted scores per board id, kept in
// <app folder>/leaderboard.json
//   {"format": 1, "boards": {"<board id>": [
//       {"player": "Ana", "score": 1200, "order": 3, "time": "2024-05-01T12:00:00Z"}, ...]}}
// "order" counts submissions, so equal scores rank the earlier one first.
//
// Like the progress store, the file is read on every call; a damaged file is
// set aside under a dated name (its good entries kept), and a submission the
// device refuses stays in this object's memory and is saved with the next
// submission that succeeds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

struct LeaderboardEntry {
    std::string player;
    std::int32_t score = 0;
    std::uint64_t order = 0;
    std::string time;
};

class Leaderboard {
public:
    static constexpr std::string_view FILE_NAME = "leaderboard.json";
    static constexpr int FORMAT = 1;

    // Without a file, the board lives in the app folder of the moment.
    Leaderboard() = default;
    explicit Leaderboard(std::filesystem::path file) : file_(std::move(file)) {}

    std::filesystem::path filePath() const;

    bool submit(std::string_view boardId, std::string_view playerName, std::int32_t score);

    // Best first: higher score, then the earlier submission.
    std::vector<LeaderboardEntry> top(std::string_view boardId, std::size_t n);

    const std::string& lastError() const { return lastError_; }

private:
    using Boards = std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>;
    struct Snapshot {
        Boards boards;
        bool canWrite = true;
        std::string whyNotWritable;
    };
    Snapshot open();
    void reportOnce(const std::string& line);

    std::filesystem::path file_;
    Boards unsaved_;
    std::string lastError_;
    std::string lastReport_;
};

}  // namespace svc
