#pragma once
// JSON documents kept in the data folder: read through the one reader
// (AtomicFile::read, capped, regular files only) and the lenient scan, saved
// compactly and atomically within the same cap, and a damaged file set aside
// with one console line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AtomicFile.h"
#include "platform/services/LenientJson.h"

namespace svc {

class JsonFile {
public:
    enum class Status {
        Missing,
        Ok,  // text opens an object: object holds what could be read of it
        Unreadable,  // not a regular file, or the device refused: error says why
        TooLarge,  // past maxBytes: not read
        NotObject,  // empty, not JSON, or JSON that is not an object
    };
    struct Loaded {
        Status status = Status::Missing;
        std::string text;  // the bytes as read (Ok and NotObject)
        LenientJson::Object object;
        std::string error;
        std::optional<AtomicFile::Identity> readFrom;
    };

    static Loaded load(const std::filesystem::path& path, std::size_t maxBytes);
    // Words for a file that does not hold an object: empty, not JSON, or another kind of JSON.
    static std::string notObjectProblem(std::string_view text);

    // A JSON whole number that fits 32 bits; anything else (1.5, "12", 2^40) is nothing.
    static std::optional<std::int32_t> asInt32(const nlohmann::json& value);

    // Compact with a trailing newline; text that is not valid UTF-8 is
    // replaced rather than refused, so a save never throws.
    static std::string serialize(const nlohmann::json& doc);

    // The one writer's text: the known members, then each of extras (in key
    // order) while the whole stays within maxBytes. The extras left out are
    // named in *dropped and removed from extras. Nothing when the known
    // members alone do not fit: such a file would be refused when read.
    static std::optional<std::string> compose(const nlohmann::json& known, nlohmann::json& extras, std::size_t maxBytes,
                                              std::vector<std::string>* dropped);

    // serialize(doc), refused (false, *error) when it is larger than maxBytes.
    static bool save(const std::filesystem::path& path, const nlohmann::json& doc, std::size_t maxBytes,
                     std::string* error = nullptr);
    static bool saveText(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

    // Moves a damaged file aside and words the one line the caller reports:
    //   "<file>: <problem>; kept as <new name>; <consequence>"
    // When the move fails (moved false) the line says so: the caller must then
    // not save over the file.
    struct SetAside {
        bool moved = false;
        std::filesystem::path movedTo;
        std::string line;
    };
    static SetAside setAside(const std::filesystem::path& path, std::string_view problem, std::string_view consequence);

    // Copies the bytes of a damaged file aside (the file itself stays, to be
    // repaired in one atomic step) and words the line as setAside() does.
    static SetAside copyAside(const std::filesystem::path& path, std::string_view text, std::string_view problem,
                              std::string_view consequence);

    // "N KiB", for console lines about caps.
    static std::string sizeText(std::size_t bytes);
};

}  // namespace svc
