#pragma once
// JSON documents kept in the data folder: load without exceptions, save
// atomically, and set a damaged file aside with one console line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace svc {

class JsonFile {
public:
    enum class Status { Missing, Ok, Unreadable, NotJson };
    struct Loaded {
        Status status = Status::Missing;
        nlohmann::json doc;
        std::string error;
    };

    static Loaded load(const std::filesystem::path& path);
    // What makes a loaded file unusable as {"<mapKey>": {...}, ...}; empty when nothing does
    // (a missing or unreadable file is not a shape problem: the caller decides about those).
    static std::string shapeProblem(const Loaded& loaded, std::string_view mapKey);

    // A JSON whole number that fits 32 bits; anything else (1.5, "12", 2^40) is nothing.
    static std::optional<std::int32_t> asInt32(const nlohmann::json& value);

    // Pretty-printed with a trailing newline; text that is not valid UTF-8 is
    // replaced rather than refused, so a save never throws.
    static std::string serialize(const nlohmann::json& doc);
    static bool save(const std::filesystem::path& path, const nlohmann::json& doc, std::string* error = nullptr);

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
};

}  // namespace svc
