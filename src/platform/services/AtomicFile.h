#pragma once
// The one place that touches save files on disk.
//
// write() never leaves a half-written file under the real name: the text goes
// to a temporary file in the same folder, is flushed to the device, and is
// renamed over the old file in one step. moveAside() keeps a damaged file for
// the player to inspect instead of letting the next save destroy it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace svc {

class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
        std::string error;
    };

    static ReadResult read(const std::filesystem::path& path);

    // Creates the parent folder when missing. On failure the old file is left
    // as it was and the reason goes to *error.
    static bool write(const std::filesystem::path& path, std::string_view text,
                      std::string* error = nullptr);

    // Renames path to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time), adding
    // "-2", "-3"... when that name is taken. Answers the new name, or nothing
    // (with the reason in *error) when the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                                          std::string* error = nullptr);
};

} // namespace svc
