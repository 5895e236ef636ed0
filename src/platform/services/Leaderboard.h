#pragma once
// The local leaderboard: submitted scores per board id, kept in
// <app folder>/leaderboard.json
//   {"format": 1, "boards": {"<board id>": [
//       {"player": "Ana", "score": 1200, "order": 3, "time": "2024-05-01T12:00:00Z"}, ...]}}
// "order" counts submissions, so equal scores rank the earlier one first.
//
// The file is read once and kept (read again only when it changed on disk),
// never past MAX_FILE_BYTES; a save never grows past it either (the lowest
// entries of the longest board go first). A damaged file keeps its good
// entries (the damaged bytes are copied aside under a dated name, the good
// entries saved back), and a submission the device refuses stays in this
// object's memory and is saved with the next submission that succeeds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AtomicFile.h"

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
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // Without a file, the board lives in the app folder of the moment.
    Leaderboard() = default;
    explicit Leaderboard(std::filesystem::path file) : file_(std::move(file)) {}

    std::filesystem::path filePath() const;

    bool submit(std::string_view boardId, std::string_view playerName, std::int32_t score);

    // Best first: higher score, then the earlier submission.
    std::vector<LeaderboardEntry> top(std::string_view boardId, std::size_t n);

    const std::string& lastError() const { return lastError_; }

    using Boards = std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>;
    // The file's text for boards, best entries first, within MAX_FILE_BYTES;
    // *dropped counts the entries that did not fit.
    static std::string textFor(Boards boards, std::size_t* dropped = nullptr);

private:
    struct Snapshot {
        Boards boards;
        bool canWrite = true;
        std::string whyNotWritable;
    };
    Snapshot open();
    Snapshot readFile(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file, const Boards& boards, std::string* error);
    void reportOnce(const std::string& line);

    std::filesystem::path file_;
    Boards unsaved_;
    std::string lastError_;
    std::string lastReport_;
    // The file as last read or written, and which version of it that was.
    std::optional<Snapshot> kept_;
    std::filesystem::path keptFile_;
    std::optional<AtomicFile::Identity> keptFrom_;
};

}  // namespace svc
