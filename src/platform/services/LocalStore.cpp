#include "platform/services/LocalStore.h"

#include "platform/services/AtomicFile.h"
#include "platform/services/DataPaths.h"
#include "platform/services/JsonFile.h"
#include "platform/services/LenientJson.h"
#include "platform/services/TraceConsole.h"

#include <set>
#include <vector>

namespace svc {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using ValueMap = std::map<std::string, std::int32_t, std::less<>>;

// What outlives one store object, per file: values the device refused to
// take (readable for the rest of the run), the problems already reported (a
// damaged file that cannot be moved is reported once, not on every read) and
// the file as last read.
template <typename Snapshot>
struct FileMemory {
    ValueMap unsaved;
    std::set<std::string> reported;
    std::optional<AtomicFile::Identity> readFrom;
    Snapshot lastRead;
};

void reportOnce(std::set<std::string>& reported, const std::string& line) {
    if (reported.insert(line).second) TraceConsole::report(line);
}

void removeStaleTemporariesOnce(const fs::path& folder) {
    static std::set<std::string> cleaned;
    if (cleaned.insert(folder.string()).second) AtomicFile::removeStaleTemporaries(folder);
}

// A console line names a few keys, not thousands.
std::string listOf(const std::vector<std::string>& keys) {
    constexpr std::size_t SHOWN = 5;
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < SHOWN; ++i) list += (i == 0 ? "" : ", ") + keys[i];
    if (keys.size() > SHOWN) list += " and " + std::to_string(keys.size() - SHOWN) + " more";
    return list;
}

}  // namespace

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::string LocalStore::fileNameFor(std::string_view storeName) {
    if (storeName == GAME_STORE_NAME) return "progress.json";
    std::string file;
    for (char c : storeName) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-' || c == '_';
        file += safe ? c : '_';
    }
    if (file.empty() || file.front() == '.') file.insert(file.begin(), '_');
    return file + ".json";
}

fs::path LocalStore::filePath() const { return DataPaths::appFile(fileNameFor(name_)); }

namespace {
using Memory = FileMemory<LocalStore::Snapshot>;
Memory& memoryFor(const fs::path& file) {
    static std::map<std::string, Memory> memory;
    return memory[file.string()];
}
}  // namespace

std::optional<std::string> LocalStore::textFor(Snapshot& snap, const fs::path& file) {
    json progress = json::object();
    for (const auto& [key, value] : snap.values) progress[key] = value;
    json known = json::object();
    known["format"] = FORMAT;
    known["progress"] = std::move(progress);
    std::vector<std::string> dropped;
    auto text = JsonFile::compose(known, snap.extras, MAX_FILE_BYTES, &dropped);
    if (!dropped.empty())
        reportOnce(memoryFor(file).reported,
                   file.string() + ": keys this version does not use are left out (" + listOf(dropped) +
                       "), to keep the file within " + JsonFile::sizeText(MAX_FILE_BYTES));
    return text;
}

bool LocalStore::save(Snapshot& snap, const fs::path& file, std::string* error) {
    auto text = textFor(snap, file);
    if (!text) {
        *error = "the progress would be larger than " + JsonFile::sizeText(MAX_FILE_BYTES);
        return false;
    }
    return JsonFile::saveText(file, *text, error);
}

LocalStore::Snapshot LocalStore::readFile(const fs::path& file) {
    auto& reported = memoryFor(file).reported;
    Snapshot snap;
    const std::string name = file.filename().string();
    auto notWritable = [&](std::string why) {
        snap.canWrite = false;
        snap.whyNotWritable = std::move(why);
    };
    auto setAsideWhole = [&](const std::string& problem) {
        auto aside = JsonFile::setAside(file, problem, "starting with empty progress");
        reportOnce(reported, aside.line);
        if (!aside.moved) notWritable("a damaged " + name + " could not be set aside");
        return snap;
    };

    JsonFile::Loaded loaded = JsonFile::load(file, MAX_FILE_BYTES);
    switch (loaded.status) {
        case JsonFile::Status::Missing:
            return snap;
        case JsonFile::Status::Unreadable:
            notWritable(loaded.error);
            reportOnce(reported, loaded.error + "; progress is not loaded and will not be saved over it");
            return snap;
        case JsonFile::Status::TooLarge:
            return setAsideWhole("larger than " + JsonFile::sizeText(MAX_FILE_BYTES) + ", not read");
        case JsonFile::Status::NotObject:
            return setAsideWhole(loaded.error);
        case JsonFile::Status::Ok:
            break;
    }
    const LenientJson::Object& top = loaded.object;
    // Nothing readable at all: the whole file goes aside, as one that is not JSON.
    if (top.members.empty() && !top.damage.empty()) return setAsideWhole(top.damage);

    std::optional<std::string_view> format;
    std::vector<std::string> bad;
    std::string damage = top.damage;
    for (const auto& m : top.members) {
        if (!m.key) {
            bad.push_back(LenientJson::printable(m.rawKey));
        } else if (*m.key == "progress") {
            // Read value by value: a cut-off "progress" keeps its complete values, and the
            // "progress" of a second object adds to the first's.
            auto entries = LenientJson::object(m.rawValue);
            if (!entries) {
                bad.push_back("progress (not an object)");
                continue;
            }
            if (damage.empty() && !entries->damage.empty()) damage = "\"progress\": " + entries->damage;
            snap.hasProgress = true;
            for (const auto& e : entries->members) {
                auto parsed = e.key && !e.cutOff ? LenientJson::value(e.rawValue) : std::nullopt;
                auto number = parsed ? JsonFile::asInt32(*parsed) : std::nullopt;
                if (number)
                    snap.values[*e.key] = *number;
                else
                    bad.push_back(LenientJson::printable(e.key ? *e.key : std::string(e.rawKey)));
            }
        } else if (m.cutOff) {
            bad.push_back(LenientJson::printable(*m.key));
        } else if (*m.key == "format") {
            format = m.rawValue;
        } else if (auto v = LenientJson::value(m.rawValue)) {
            snap.extras[*m.key] = std::move(*v);
        } else {
            bad.push_back(LenientJson::printable(*m.key));
        }
    }

    if (format) {
        auto parsed = LenientJson::value(*format);
        auto number = parsed ? JsonFile::asInt32(*parsed) : std::nullopt;
        if (number && *number > FORMAT) {
            // Written by a newer version of the game: its values may not mean
            // what ours do, and saving over it would lose what it knows.
            const std::string why = "saved by a newer version of the game (format " + std::to_string(*number) + ")";
            notWritable(name + " was " + why);
            snap.refused = true;
            snap.values.clear();
            snap.hasProgress = false;
            snap.extras = json::object();
            reportOnce(reported,
                       file.string() + ": " + why + "; playing with nothing saved, the file is left as it is");
            return snap;
        }
        // No version wrote anything else: a format that is not a whole number
        // from 1 up is damage, repaired like a bad value.
        if (!number || *number < FORMAT) bad.push_back("format " + LenientJson::printable(*format));
    }

    if ((!bad.empty() || !damage.empty()) && !snap.hasProgress && snap.extras.empty())
        // Nothing readable: the whole file goes aside, as one that is not JSON.
        return setAsideWhole(damage.empty() ? "unreadable values (" + listOf(bad) + ")" : damage);
    if (!bad.empty() || !damage.empty()) {
        // Keep a copy of the bytes for inspection, then put the good values
        // back in one atomic step: at every moment a whole progress file exists.
        std::string problem = damage;
        if (!bad.empty())
            problem += (problem.empty() ? "" : ", ") + std::string("unreadable values (") + listOf(bad) + ")";
        auto copy = JsonFile::copyAside(
            file, loaded.text, problem,
            bad.empty() ? "the values read whole are kept" : "those keys read as 0, the others are kept");
        reportOnce(reported, copy.line);
        if (!copy.moved) {
            notWritable("a damaged " + name + " could not be kept aside");
        } else if (std::string error; !save(snap, file, &error)) {
            reportOnce(reported, "cannot save the kept progress: " + error + "; " + name + " is left as it was");
        }
    }
    return snap;
}

LocalStore::Snapshot LocalStore::open() {
    const fs::path file = filePath();
    Memory& memory = memoryFor(file);
    removeStaleTemporariesOnce(file.parent_path());

    Snapshot snap;
    const auto id = AtomicFile::identity(file);
    if (id && memory.readFrom && *memory.readFrom == *id) {
        snap = memory.lastRead;
    } else {
        snap = readFile(file);
        memory.readFrom = AtomicFile::identity(file);
        memory.lastRead = snap;
    }

    for (const auto& [key, value] : memory.unsaved) snap.values[key] = value;
    if (!memory.unsaved.empty()) snap.hasProgress = true;
    return snap;
}

std::optional<std::int32_t> LocalStore::get(std::string_view key) {
    Snapshot snap = open();
    auto it = snap.values.find(key);
    if (it == snap.values.end()) return std::nullopt;
    return it->second;
}

bool LocalStore::hasProgress() { return open().hasProgress; }

bool LocalStore::set(std::string_view key, std::int32_t value) {
    Snapshot snap = open();
    const fs::path file = filePath();
    Memory& memory = memoryFor(file);
    snap.values[std::string(key)] = value;

    std::string error;
    if (!snap.canWrite)
        error = snap.whyNotWritable;
    else if (save(snap, file, &error)) {
        memory.unsaved.clear();
        snap.hasProgress = true;
        memory.readFrom = AtomicFile::identity(file);
        memory.lastRead = snap;
        lastError_.clear();
        return true;
    }
    memory.unsaved[std::string(key)] = value;
    lastError_ = error;
    if (snap.refused) return false;  // said once when the file was read
    TraceConsole::report("progress not saved (" + std::string(key) + " = " + std::to_string(value) + "): " + error +
                         "; the value is kept for this run");
    return false;
}

}  // namespace svc
