#pragma once
// A named local key-value store of 32-bit whole numbers, written through to
// the device on every set.
//
// One JSON file per store name in the app folder (fileNameFor()):
//   {"format": 1, "progress": {"key": 123, ...}}
// Every call looks at the file as it is now (read again only when it changed),
// so two stores of the same name always agree and a value read back is the
// last one stored. Keys of the file this version does not know are kept.
//
// Failures never reach the game: a missing file is empty progress; a file
// with some unreadable values or a damaged tail keeps every value read whole
// (the damaged bytes are copied aside, the good values put back in one atomic
// step); a file with nothing readable, or larger than MAX_FILE_BYTES, is set
// aside under a dated name and the store starts over; what is saved never
// exceeds MAX_FILE_BYTES (keys of the file this version does not use are
// left out first); a file of another format is left alone and
// nothing is saved; a save the device refuses answers false, and the value
// stays readable from memory for the rest of the run (and goes to disk with
// the next save that succeeds).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace svc {

class LocalStore {
public:
    static constexpr std::string_view GAME_STORE_NAME = "com.orvantis.games.Tezrin";
    static constexpr int FORMAT = 1;
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    explicit LocalStore(std::string name);

    // "com.orvantis.games.Tezrin" -> "progress.json"; any other name -> the
    // name with unsafe characters replaced by '_' plus ".json".
    static std::string fileNameFor(std::string_view storeName);

    const std::string& name() const { return name_; }
    std::filesystem::path filePath() const;

    std::optional<std::int32_t> get(std::string_view key);
    bool hasProgress();
    bool set(std::string_view key, std::int32_t value);

    // Why the last failed set() failed; empty after a set() that succeeded.
    const std::string& lastError() const { return lastError_; }

    struct Snapshot {
        bool hasProgress = false;
        bool canWrite = true;
        bool refused = false;  // another format: said once, never saved over
        std::string whyNotWritable;
        std::map<std::string, std::int32_t, std::less<>> values;
        nlohmann::json extras = nlohmann::json::object();  // keys besides format and progress
    };

private:
    Snapshot open();
    static Snapshot readFile(const std::filesystem::path& file);
    // The file's text (extras kept while they fit MAX_FILE_BYTES); nothing when even the values do not fit.
    static std::optional<std::string> textFor(Snapshot& snap, const std::filesystem::path& file);
    static bool save(Snapshot& snap, const std::filesystem::path& file, std::string* error);

    std::string name_;
    std::string lastError_;
};

}  // namespace svc
