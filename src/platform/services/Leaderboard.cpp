/*
 * Keeps score entries for each board in one JSON file and answers top lists from it. Both submit()
 * and top() start from open(), which rereads the file only when its path or identity has changed
 * and then merges in entries that could not be saved earlier. submit() writes the whole document
 * back, so a file that could neither be read nor put aside blocks saving instead of being
 * overwritten. A partly damaged file is copied aside and rewritten with what could be read.
 */
#include "platform/services/Leaderboard.h"

#include "platform/services/DataPaths.h"
#include "platform/services/JsonFile.h"
#include "platform/services/TraceConsole.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace svc {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Player, score and order are all required, and readFile() counts an entry lacking one as damaged.
// A missing or non-text time does not cost the entry.
std::optional<LeaderboardEntry> entryFrom(const json& j) {
    if (!j.is_object()) return std::nullopt;
    auto player = j.find("player");
    auto score = j.find("score");
    auto order = j.find("order");
    if (player == j.end() || !player->is_string() || score == j.end() || !score->is_number() || order == j.end() ||
        !order->is_number_unsigned())
        return std::nullopt;
    // is_number() also lets fractions and large values through; asInt32() turns away 1.5 and
    // 3000000000 here.
    const auto s = JsonFile::asInt32(*score);
    if (!s) return std::nullopt;
    LeaderboardEntry entry;
    entry.player = player->get<std::string>();
    entry.score = *s;
    entry.order = order->get<std::uint64_t>();
    if (auto time = j.find("time"); time != j.end() && time->is_string()) entry.time = time->get<std::string>();
    return entry;
}

json entryJson(const LeaderboardEntry& e) {
    return {{"player", e.player}, {"score", e.score}, {"order", e.order}, {"time", e.time}};
}

json documentFor(const Leaderboard::Boards& boards) {
    // The object and the arrays below are created explicitly because a default json is null. A
    // board without entries has to be written as [], since readFile() counts anything but an array
    // as damage.
    json out = json::object();
    for (const auto& [id, entries] : boards) {
        json list = json::array();
        for (const auto& e : entries) list.push_back(entryJson(e));
        out[id] = std::move(list);
    }
    return json{{"format", Leaderboard::FORMAT}, {"boards", std::move(out)}};
}

bool ranksBefore(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    // The higher score goes first; on a tie the lower order, meaning the earlier submission, wins.
    // A score of 500 with order 3 ranks before 500 with order 7.
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

}  // namespace

fs::path Leaderboard::filePath() const { return file_.empty() ? DataPaths::appFile(FILE_NAME) : file_; }

void Leaderboard::reportOnce(const std::string& line) {
    // Only an immediate repeat is held back: once a different line has been reported, the earlier
    // one prints again.
    if (line == lastReport_) return;
    lastReport_ = line;
    TraceConsole::report(line);
}

std::string Leaderboard::textFor(Boards boards, std::size_t* dropped) {
    // Sorting puts the lowest entry of each board at the back, where pop_back() below takes it.
    // The boards were passed by value, so the caller's keep their order and entries.
    for (auto& [id, entries] : boards) std::stable_sort(entries.begin(), entries.end(), ranksBefore);
    std::size_t gone = 0;
    std::string text = JsonFile::serialize(documentFor(boards));
    while (text.size() > MAX_FILE_BYTES) {
        // Work out how much must go, then drop the lowest entries of the longest board until it has.
        std::size_t over = text.size() - MAX_FILE_BYTES;
        // Sizes are estimated here to avoid serializing after each removal. When 130 bytes must go
        // and the last entries free 70 each, two are dropped (130, 60, 0); the outer loop then
        // measures the real text and repeats if needed.
        while (over > 0) {
            auto longest = std::max_element(boards.begin(), boards.end(), [](const auto& a, const auto& b) {
                return a.second.size() < b.second.size();
            });
            if (longest == boards.end()) break;
            std::size_t freed;
            if (longest->second.empty()) {
                // If the longest board is empty, all are, so whole boards go next. Each frees its
                // quoted name plus four bytes: a colon, two brackets and a comma.
                freed = json(longest->first).dump().size() + 4;
                boards.erase(longest);
            } else {
                // Dumped with the same settings as serialize() so that the length matches the
                // file; the 1 is for the comma between entries.
                freed =
                    entryJson(longest->second.back()).dump(-1, ' ', false, json::error_handler_t::replace).size() + 1;
                longest->second.pop_back();
                ++gone;
            }
            // Clamped at 0, because the unsigned subtraction would otherwise wrap to a huge number
            // and empty the boards.
            over = freed >= over ? 0 : over - freed;
        }
        text = JsonFile::serialize(documentFor(boards));
    }
    if (dropped != nullptr) *dropped = gone;
    return text;
}

bool Leaderboard::save(const fs::path& file, const Boards& boards, std::string* error) {
    std::size_t dropped = 0;
    const std::string text = textFor(boards, &dropped);
    // A trimmed save still returns true, so a caller has to read the file again to learn which
    // entries stayed.
    if (dropped > 0)
        reportOnce(file.string() + ": " + std::to_string(dropped) +
                   " of the lowest entries are left out, to keep the file within " +
                   JsonFile::sizeText(MAX_FILE_BYTES));
    return JsonFile::saveText(file, text, error);
}

Leaderboard::Snapshot Leaderboard::readFile(const fs::path& file) {
    Snapshot snap;
    auto notWritable = [&] {
        snap.canWrite = false;
        snap.whyNotWritable = "a damaged " + file.filename().string() + " could not be set aside";
    };
    // Returns a snapshot without boards, as each use comes before a board has been stored. If the
    // move fails, the damaged file is still in place and the snapshot is marked so that submit()
    // does not write over it.
    auto setAsideWhole = [&](const std::string& problem) {
        auto aside = JsonFile::setAside(file, problem, "starting with an empty leaderboard");
        reportOnce(aside.line);
        if (!aside.moved) notWritable();
        return snap;
    };
    JsonFile::Loaded loaded = JsonFile::load(file, MAX_FILE_BYTES);
    switch (loaded.status) {
        case JsonFile::Status::Missing:
            return snap;
        case JsonFile::Status::Unreadable:
            snap.canWrite = false;
            snap.whyNotWritable = loaded.error;
            reportOnce(loaded.error + "; the leaderboard is not loaded and will not be saved over it");
            return snap;
        case JsonFile::Status::TooLarge:
            return setAsideWhole("larger than " + JsonFile::sizeText(MAX_FILE_BYTES) + ", not read");
        case JsonFile::Status::NotObject:
            return setAsideWhole(loaded.error);
        case JsonFile::Status::Ok:
            break;
    }
    const LenientJson::Object& top = loaded.object;
    // Damage with no readable member leaves nothing to rescue. A plain {} has no damage, so it
    // goes on and yields an empty leaderboard.
    if (top.members.empty() && !top.damage.empty()) return setAsideWhole(top.damage);

    std::string damage = top.damage;
    std::size_t bad = 0;
    bool readBoards = false;
    for (const auto& m : top.members) {
        if (!m.key || *m.key != "boards") continue;
        auto boards = LenientJson::object(m.rawValue);
        if (!boards) {
            ++bad;
            continue;
        }
        readBoards = true;
        // The first damage found is the one reported, so trouble in the outer object takes
        // precedence over trouble inside "boards".
        if (damage.empty() && !boards->damage.empty()) damage = "\"boards\": " + boards->damage;
        for (const auto& b : boards->members) {
            // A board whose value was cut off is not parsed at all and adds one to the damage
            // count.
            auto list = b.key && !b.cutOff ? LenientJson::value(b.rawValue) : std::nullopt;
            if (!list || !list->is_array()) {
                ++bad;
                continue;
            }
            // A board named twice (two objects run together): the later one is what was saved last.
            std::vector<LeaderboardEntry> entries;
            for (const auto& item : *list) {
                if (auto entry = entryFrom(item))
                    entries.push_back(std::move(*entry));
                else
                    ++bad;
            }
            snap.boards[*b.key] = std::move(entries);
        }
    }
    // No "boards" object could be opened, so there are no entries to keep: {"boards": 5} ends here
    // with bad at 1 and no damage text.
    if ((bad > 0 || !damage.empty()) && !readBoards)
        return setAsideWhole(damage.empty() ? "\"boards\" is not an object" : damage);
    if (bad > 0 || !damage.empty()) {
        std::string problem = damage;
        if (bad > 0) problem += (problem.empty() ? "" : ", ") + std::to_string(bad) + " damaged entries";
        // The copy has to exist before the save below replaces the file, or the damaged bytes
        // would be lost. Without a copy, the entries read are still shown but saving is blocked.
        auto copy = JsonFile::copyAside(file, loaded.text, problem, "the other entries are kept");
        reportOnce(copy.line);
        if (!copy.moved) {
            notWritable();
        } else if (std::string error; !save(file, snap.boards, &error)) {
            reportOnce("cannot save the kept leaderboard: " + error);
            // The rescued entries now exist only in memory. In unsaved_ they outlast a later
            // reread of the file and go out with the next successful submit().
            for (const auto& [id, entries] : snap.boards)
                unsaved_[id].insert(unsaved_[id].end(), entries.begin(), entries.end());
        }
    }
    return snap;
}

Leaderboard::Snapshot Leaderboard::open() {
    const fs::path file = filePath();
    const auto id = AtomicFile::identity(file);
    if (!kept_ || keptFile_ != file || keptFrom_ != id) {
        kept_ = readFile(file);
        keptFile_ = file;
        // Taken again because readFile() may have moved or rewritten the file; the earlier
        // identity would make the next open() read it once more.
        keptFrom_ = AtomicFile::identity(file);
    }
    // The merge works on a copy, so kept_ stays as readFile() returned it and unsaved entries are
    // added afresh at each call.
    Snapshot snap = *kept_;
    for (const auto& [board, entries] : unsaved_) {
        auto& into = snap.boards[board];
        for (const auto& e : entries) {
            // Player and score are compared as well as order, since a file changed from outside
            // may hold another entry under the same number.
            bool present = std::any_of(into.begin(), into.end(), [&](const LeaderboardEntry& x) {
                return x.order == e.order && x.player == e.player && x.score == e.score;
            });
            if (!present) into.push_back(e);
        }
    }
    return snap;
}

bool Leaderboard::submit(std::string_view boardId, std::string_view playerName, std::int32_t score) {
    Snapshot snap = open();
    // Orders are shared by all boards and include unsaved entries, so numbering goes on after a
    // failed save. With 7 as the highest, the new entry gets 8; the very first gets 1.
    std::uint64_t highest = 0;
    for (const auto& [id, entries] : snap.boards)
        for (const auto& e : entries) highest = std::max(highest, e.order);

    LeaderboardEntry entry{std::string(playerName), score, highest + 1, utcNow()};
    snap.boards[std::string(boardId)].push_back(entry);

    const fs::path file = filePath();
    std::string error;
    if (!snap.canWrite)
        error = snap.whyNotWritable;
    else if (save(file, snap.boards, &error)) {
        // The snapshot already contained the unsaved entries, so this save has written them out
        // too.
        unsaved_.clear();
        lastError_.clear();
        // Read back once: a board past the cap kept fewer entries than snap holds.
        kept_.reset();
        return true;
    }
    // The snapshot with the new entry is discarded on return, so the entry is stored here for
    // open() to merge in.
    unsaved_[std::string(boardId)].push_back(std::move(entry));
    lastError_ = error;
    // Reported directly, not through reportOnce(), so that each lost save is announced even when
    // the reason is the same.
    TraceConsole::report("leaderboard score not saved: " + error + "; it is kept for this run");
    return false;
}

std::vector<LeaderboardEntry> Leaderboard::top(std::string_view boardId, std::size_t n) {
    Snapshot snap = open();
    auto it = snap.boards.find(boardId);
    if (it == snap.boards.end()) return {};
    std::vector<LeaderboardEntry> entries = std::move(it->second);
    // Needed before the cut to n: new and merged entries are appended at the end of a board,
    // whatever their score.
    std::stable_sort(entries.begin(), entries.end(), ranksBefore);
    if (entries.size() > n) entries.resize(n);
    return entries;
}

}  // namespace svc
