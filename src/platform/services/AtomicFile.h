#pragma once
// The one place that touches save files on disk.
//
// write() never leaves a half-written file under the real name: the text goes
// to a temporary file in the same folder, is flushed to the device, and is
// renamed over the old file in one step. moveAside() keeps a damaged file for
// the player to inspect instead of letting the next save destroy it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace svc {

class AtomicFile {
public:
    // Which version of a file was read: a file that changed (rewritten,
    // replaced, touched) differs in one of these, an unchanged one never does.
    struct Identity {
        unsigned long long dev = 0, ino = 0;
        long long size = 0, mtimeNs = 0, ctimeNs = 0;
        bool operator==(const Identity&) const = default;
    };
    // The file's identity, or nothing when it is missing; a link is not followed.
    static std::optional<Identity> identity(const std::filesystem::path& path);

    enum class ReadStatus { Ok, Missing, Failed, TooLarge };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
        std::string error;
        std::optional<Identity> readFrom;  // the identity of what was read (also when TooLarge)
    };

    // The one reader of data files. Reads the whole file, or stops with
    // TooLarge (and no text) past maxBytes. Only a regular file is read: a
    // link, a folder, a FIFO or a device in its place is Failed, and never
    // waited on (opened without following links, without blocking).
    static ReadResult read(const std::filesystem::path& path, std::size_t maxBytes = static_cast<std::size_t>(-1));

    // Creates the parent folder when missing. On failure the old file is left
    // as it was and the reason goes to *error.
    static bool write(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

    // Writes text (the bytes of a damaged file) under the first free dated
    // name next to path, the same name moveAside() would pick; path itself
    // is not touched. Answers the copy's name, or nothing on failure.
    static std::optional<std::filesystem::path> copyAside(const std::filesystem::path& path, std::string_view text,
                                                          std::string* error = nullptr);

    // Removes the temporary files that writes of processes no longer running
    // left in folder (a crash or a kill between create and rename).
    // Answers how many went.
    static int removeStaleTemporaries(const std::filesystem::path& folder);

    // Renames path to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time), adding
    // "-2", "-3"... when that name is taken. Answers the new name, or nothing
    // (with the reason in *error) when the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                                          std::string* error = nullptr);
};

}  // namespace svc
