#include "platform/services/LocalStore.h"

#include "platform/services/DataPaths.h"
#include "platform/services/JsonFile.h"
#include "platform/services/TraceConsole.h"


namespace svc {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using ValueMap = std::map<std::string, std::int32_t, std::less<>>;

// What outlives one store object, per file: values the device refused to
// take (readable for the rest of the run) and the last problem reported, so
// a damaged file that cannot be moved is reported once, not on every read.
struct FileMemory {
    ValueMap unsaved;
    std::string lastReport;
};

FileMemory& memoryFor(const fs::path& file)
{
    static std::map<std::string, FileMemory> memory;
    return memory[file.string()];
}

void reportOnce(FileMemory& memory, const std::string& line)
{
    if (line == memory.lastReport)
        return;
    memory.lastReport = line;
    TraceConsole::report(line);
}

json documentFor(const ValueMap& values)
{
    json progress = json::object();
    for (const auto& [key, value] : values)
        progress[key] = value;
    return json{{"format", LocalStore::FORMAT}, {"progress", std::move(progress)}};
}

} // namespace

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {}

std::string LocalStore::fileNameFor(std::string_view storeName)
{
    if (storeName == GAME_STORE_NAME)
        return "progress.json";
    std::string file;
    for (char c : storeName) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
        file += safe ? c : '_';
    }
    if (file.empty() || file.front() == '.')
        file.insert(file.begin(), '_');
    return file + ".json";
}

fs::path LocalStore::filePath() const { return DataPaths::appFile(fileNameFor(name_)); }

LocalStore::Snapshot LocalStore::open()
{
    const fs::path file = filePath();
    FileMemory& memory = memoryFor(file);
    Snapshot snap;

    JsonFile::Loaded loaded = JsonFile::load(file);
    if (loaded.status == JsonFile::Status::Unreadable) {
        snap.canWrite = false;
        snap.whyNotWritable = loaded.error;
        reportOnce(memory, loaded.error + "; progress is not loaded and will not be saved over it");
    }
    const std::string shapeProblem = JsonFile::shapeProblem(loaded, "progress");

    if (!shapeProblem.empty()) {
        auto aside = JsonFile::setAside(file, shapeProblem, "starting with empty progress");
        reportOnce(memory, aside.line);
        if (!aside.moved) {
            snap.canWrite = false;
            snap.whyNotWritable = "a damaged " + file.filename().string() + " could not be set aside";
        }
    } else if (loaded.status == JsonFile::Status::Ok && loaded.doc.contains("progress")) {
        snap.hasProgress = true;
        std::string badKeys;
        for (const auto& [key, value] : loaded.doc["progress"].items()) {
            if (auto v = JsonFile::asInt32(value))
                snap.values[key] = *v;
            else
                badKeys += (badKeys.empty() ? "" : ", ") + key;
        }
        if (!badKeys.empty()) {
            // Keep the original for inspection, then save the good values
            // back so that they survive the next read.
            auto aside = JsonFile::setAside(file, "not a 32-bit whole number: " + badKeys,
                                            "those keys read as 0, the others are kept");
            reportOnce(memory, aside.line);
            if (!aside.moved) {
                snap.canWrite = false;
                snap.whyNotWritable = "a damaged " + file.filename().string() + " could not be set aside";
            } else if (std::string error; !JsonFile::save(file, documentFor(snap.values), &error)) {
                reportOnce(memory, "cannot save the kept progress: " + error);
                for (const auto& [key, value] : snap.values)
                    memory.unsaved.emplace(key, value);
            }
        }
    }

    for (const auto& [key, value] : memory.unsaved)
        snap.values[key] = value;
    if (!memory.unsaved.empty())
        snap.hasProgress = true;
    return snap;
}

std::optional<std::int32_t> LocalStore::get(std::string_view key)
{
    Snapshot snap = open();
    auto it = snap.values.find(key);
    if (it == snap.values.end())
        return std::nullopt;
    return it->second;
}

bool LocalStore::hasProgress() { return open().hasProgress; }

bool LocalStore::set(std::string_view key, std::int32_t value)
{
    Snapshot snap = open();
    const fs::path file = filePath();
    FileMemory& memory = memoryFor(file);
    snap.values[std::string(key)] = value;

    std::string error;
    if (!snap.canWrite)
        error = snap.whyNotWritable;
    else if (JsonFile::save(file, documentFor(snap.values), &error)) {
        memory.unsaved.clear();
        lastError_.clear();
        return true;
    }
    memory.unsaved[std::string(key)] = value;
    lastError_ = error;
    TraceConsole::report("progress not saved (" + std::string(key) + " = " + std::to_string(value) +
                         "): " + error + "; the value is kept for this run");
    return false;
}

} // namespace svc
