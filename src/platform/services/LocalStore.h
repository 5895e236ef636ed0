#pragma once
// A named local key-value store of 32-bit whole numbers, written through to
// the device on every set.
//
// One JSON file per store name in the app folder (fileNameFor()):
//   {"format": 1, "progress": {"key": 123, ...}}
// Every call reads the file anew, so two stores of the same name always agree
// and a value read back is the last one stored.
//
// Failures never reach the game: a missing file is empty progress; a damaged
// file is set aside under a dated name and the store starts over; a save the
// device refuses answers false, and the value stays readable from memory for
// the rest of the run (and goes to disk with the next save that succeeds).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace svc {

class LocalStore {
public:
    static constexpr std::string_view GAME_STORE_NAME = "com.orvantis.games.Tezrin";
    static constexpr int FORMAT = 1;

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

private:
    struct Snapshot {
        bool hasProgress = false;
        bool canWrite = true;
        std::string whyNotWritable;
        std::map<std::string, std::int32_t, std::less<>> values;
    };
    Snapshot open();

    std::string name_;
    std::string lastError_;
};

} // namespace svc
