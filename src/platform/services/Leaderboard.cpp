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

std::optional<LeaderboardEntry> entryFrom(const json& j) {
    if (!j.is_object()) return std::nullopt;
    auto player = j.find("player");
    auto score = j.find("score");
    auto order = j.find("order");
    if (player == j.end() || !player->is_string() || score == j.end() || !score->is_number() || order == j.end() ||
        !order->is_number_unsigned())
        return std::nullopt;
    const auto s = JsonFile::asInt32(*score);
    if (!s) return std::nullopt;
    LeaderboardEntry entry;
    entry.player = player->get<std::string>();
    entry.score = *s;
    entry.order = order->get<std::uint64_t>();
    if (auto time = j.find("time"); time != j.end() && time->is_string()) entry.time = time->get<std::string>();
    return entry;
}

json documentFor(const std::map<std::string, std::vector<LeaderboardEntry>, std::less<>>& boards) {
    json out = json::object();
    for (const auto& [id, entries] : boards) {
        json list = json::array();
        for (const auto& e : entries)
            list.push_back({{"player", e.player}, {"score", e.score}, {"order", e.order}, {"time", e.time}});
        out[id] = std::move(list);
    }
    return json{{"format", Leaderboard::FORMAT}, {"boards", std::move(out)}};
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
    if (line == lastReport_) return;
    lastReport_ = line;
    TraceConsole::report(line);
}

Leaderboard::Snapshot Leaderboard::open() {
    const fs::path file = filePath();
    Snapshot snap;
    JsonFile::Loaded loaded = JsonFile::load(file);
    if (loaded.status == JsonFile::Status::Unreadable) {
        snap.canWrite = false;
        snap.whyNotWritable = loaded.error;
        reportOnce(loaded.error + "; the leaderboard is not loaded and will not be saved over it");
    }
    const std::string problem = JsonFile::shapeProblem(loaded, "boards");

    if (!problem.empty()) {
        auto aside = JsonFile::setAside(file, problem, "starting with an empty leaderboard");
        reportOnce(aside.line);
        if (!aside.moved) {
            snap.canWrite = false;
            snap.whyNotWritable = "a damaged " + file.filename().string() + " could not be set aside";
        }
    } else if (loaded.status == JsonFile::Status::Ok && loaded.doc.contains("boards")) {
        std::size_t bad = 0;
        for (const auto& [id, list] : loaded.doc["boards"].items()) {
            if (!list.is_array()) {
                ++bad;
                continue;
            }
            auto& entries = snap.boards[id];
            for (const auto& item : list) {
                if (auto entry = entryFrom(item))
                    entries.push_back(std::move(*entry));
                else
                    ++bad;
            }
        }
        if (bad > 0) {
            auto aside =
                JsonFile::setAside(file, std::to_string(bad) + " damaged entries", "the other entries are kept");
            reportOnce(aside.line);
            if (!aside.moved) {
                snap.canWrite = false;
                snap.whyNotWritable = "a damaged " + file.filename().string() + " could not be set aside";
            } else if (std::string error; !JsonFile::save(file, documentFor(snap.boards), &error)) {
                reportOnce("cannot save the kept leaderboard: " + error);
                for (const auto& [id, entries] : snap.boards)
                    unsaved_[id].insert(unsaved_[id].end(), entries.begin(), entries.end());
            }
        }
    }

    for (const auto& [id, entries] : unsaved_) {
        auto& into = snap.boards[id];
        for (const auto& e : entries) {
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
    std::uint64_t highest = 0;
    for (const auto& [id, entries] : snap.boards)
        for (const auto& e : entries) highest = std::max(highest, e.order);

    LeaderboardEntry entry{std::string(playerName), score, highest + 1, utcNow()};
    snap.boards[std::string(boardId)].push_back(entry);

    std::string error;
    if (!snap.canWrite)
        error = snap.whyNotWritable;
    else if (JsonFile::save(filePath(), documentFor(snap.boards), &error)) {
        unsaved_.clear();
        lastError_.clear();
        return true;
    }
    unsaved_[std::string(boardId)].push_back(std::move(entry));
    lastError_ = error;
    TraceConsole::report("leaderboard score not saved: " + error + "; it is kept for this run");
    return false;
}

std::vector<LeaderboardEntry> Leaderboard::top(std::string_view boardId, std::size_t n) {
    Snapshot snap = open();
    auto it = snap.boards.find(boardId);
    if (it == snap.boards.end()) return {};
    std::vector<LeaderboardEntry> entries = std::move(it->second);
    std::stable_sort(entries.begin(), entries.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    if (entries.size() > n) entries.resize(n);
    return entries;
}

}  // namespace svc
