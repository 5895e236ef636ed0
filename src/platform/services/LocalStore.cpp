#include "platform/services/LocalStore.h"

#include "platform/services/AtomicFile.h"
#include "platform/services/DataPaths.h"
#include "platform/services/JsonFile.h"
#include "platform/services/LenientJson.h"
#include "platform/services/TraceConsole.h"

#include <set>
#include <sys/stat.h>
#include <vector>

namespace svc {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using ValueMap = std::map<std::string, std::int32_t, std::less<>>;

// Which version of a file a snapshot was read from: a file that changed
// (rewritten, replaced, touched) is read again, an unchanged one never is.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;
    bool operator==(const Identity& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
};

std::optional<Identity> identityOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    Identity id;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    id.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return id;
}

// What outlives one store object, per file: values the device refused to
// take (readable for the rest of the run), the problems already reported (a
// damaged file that cannot be moved is reported once, not on every read) and
// the file as last read.
template <typename Snapshot>
struct FileMemory {
    ValueMap unsaved;
    std::set<std::string> reported;
    std::optional<Identity> readFrom;
    Snapshot lastRead;
};

void reportOnce(std::set<std::string>& reported, const std::string& line) {
    if (reported.insert(line).second) TraceConsole::report(line);
}

void removeStaleTemporariesOnce(const fs::path& folder) {
    static std::set<std::string> cleaned;
    if (cleaned.insert(folder.string()).second) AtomicFile::removeStaleTemporaries(folder);
}

std::string wholeFileProblem(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "the file is empty";
    if (!json::parse(text, nullptr, /*allow_exceptions=*/false).is_discarded())
        return "the file does not hold a JSON object";
    return "the file is not valid JSON";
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

json LocalStore::documentFor(const Snapshot& snap) {
    json doc = snap.extras.is_object() ? snap.extras : json::object();
    json progress = json::object();
    for (const auto& [key, value] : snap.values) progress[key] = value;
    doc["format"] = FORMAT;
    doc["progress"] = std::move(progress);
    return doc;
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

    AtomicFile::ReadResult raw = AtomicFile::read(file, MAX_FILE_BYTES);
    switch (raw.status) {
        case AtomicFile::ReadStatus::Missing:
            return snap;
        case AtomicFile::ReadStatus::Failed:
            notWritable(raw.error);
            reportOnce(reported, raw.error + "; progress is not loaded and will not be saved over it");
            return snap;
        case AtomicFile::ReadStatus::TooLarge:
            return setAsideWhole("larger than " + std::to_string(MAX_FILE_BYTES / 1024) + " KiB, not read");
        case AtomicFile::ReadStatus::Ok:
            break;
    }

    auto members = LenientJson::members(raw.text);
    if (!members) return setAsideWhole(wholeFileProblem(raw.text));

    std::optional<std::string_view> format, progress;
    std::vector<std::string> bad;
    for (const auto& m : *members) {
        if (!m.key)
            bad.push_back(LenientJson::printable(m.rawKey));
        else if (*m.key == "format")
            format = m.rawValue;
        else if (*m.key == "progress")
            progress = m.rawValue;
        else if (auto v = LenientJson::value(m.rawValue))
            snap.extras[*m.key] = std::move(*v);
        else
            bad.push_back(LenientJson::printable(*m.key));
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
            snap.extras = json::object();
            reportOnce(reported,
                       file.string() + ": " + why + "; playing with nothing saved, the file is left as it is");
            return snap;
        }
        // No version wrote anything else: a format that is not a whole number
        // from 1 up is damage, repaired like a bad value.
        if (!number || *number < FORMAT) bad.push_back("format " + LenientJson::printable(*format));
    }

    if (progress) {
        auto entries = LenientJson::members(*progress);
        if (!entries) return setAsideWhole("\"progress\" is not an object");
        snap.hasProgress = true;
        for (const auto& e : *entries) {
            auto parsed = e.key ? LenientJson::value(e.rawValue) : std::nullopt;
            auto number = parsed ? JsonFile::asInt32(*parsed) : std::nullopt;
            if (number)
                snap.values[*e.key] = *number;
            else
                bad.push_back(LenientJson::printable(e.key ? *e.key : std::string(e.rawKey)));
        }
    }

    if (!bad.empty()) {
        // Keep a copy of the bytes for inspection, then put the good values
        // back in one atomic step: at every moment a whole progress file exists.
        std::string list;
        for (const auto& k : bad) list += (list.empty() ? "" : ", ") + k;
        const std::string problem = file.string() + ": unreadable values (" + list + ")";
        std::string error;
        auto copy = AtomicFile::copyAside(file, raw.text, &error);
        if (!copy) {
            notWritable("a damaged " + name + " could not be kept aside");
            reportOnce(reported,
                       problem + "; it could not be kept aside (" + error + "), so nothing will be saved over it");
        } else {
            reportOnce(
                reported,
                problem + "; kept as " + copy->filename().string() + "; those keys read as 0, the others are kept");
            if (!JsonFile::save(file, documentFor(snap), &error))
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
    const auto id = identityOf(file);
    if (id && memory.readFrom && *memory.readFrom == *id) {
        snap = memory.lastRead;
    } else {
        snap = readFile(file);
        memory.readFrom = identityOf(file);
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
    else if (JsonFile::save(file, documentFor(snap), &error)) {
        memory.unsaved.clear();
        snap.hasProgress = true;
        memory.readFrom = identityOf(file);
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
