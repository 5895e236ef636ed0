#include "platform/services/JsonFile.h"

#include "platform/services/AtomicFile.h"

#include <limits>

namespace svc {

namespace fs = std::filesystem;
using nlohmann::json;

JsonFile::Loaded JsonFile::load(const fs::path& path) {
    Loaded loaded;
    AtomicFile::ReadResult raw = AtomicFile::read(path);
    switch (raw.status) {
        case AtomicFile::ReadStatus::Missing:
            loaded.status = Status::Missing;
            return loaded;
        case AtomicFile::ReadStatus::Failed:
        case AtomicFile::ReadStatus::TooLarge:
            loaded.status = Status::Unreadable;
            loaded.error = raw.error;
            return loaded;
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    loaded.doc = json::parse(raw.text, nullptr, /*allow_exceptions=*/false);
    if (loaded.doc.is_discarded()) {
        loaded.status = Status::NotJson;
        loaded.error = raw.text.empty() ? "the file is empty" : "the file is not valid JSON";
        loaded.doc = nullptr;
        return loaded;
    }
    loaded.status = Status::Ok;
    return loaded;
}

std::optional<std::int32_t> JsonFile::asInt32(const json& value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(u);
    } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i >= lo && i <= hi) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::string JsonFile::serialize(const json& doc) {
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool JsonFile::save(const fs::path& path, const json& doc, std::string* error) {
    return AtomicFile::write(path, serialize(doc), error);
}

JsonFile::SetAside JsonFile::setAside(const fs::path& path, std::string_view problem, std::string_view consequence) {
    SetAside result;
    std::string why;
    result.line = path.string() + ": " + std::string(problem) + "; ";
    if (auto target = AtomicFile::moveAside(path, &why)) {
        result.moved = true;
        result.movedTo = *target;
        result.line += "kept as " + target->filename().string() + "; " + std::string(consequence);
    } else {
        result.line +=
            "it could not be set aside (" + why + "), so nothing will be saved over it; " + std::string(consequence);
    }
    return result;
}

std::string JsonFile::shapeProblem(const Loaded& loaded, std::string_view mapKey) {
    if (loaded.status == Status::NotJson) return loaded.error;
    if (loaded.status != Status::Ok) return {};
    if (!loaded.doc.is_object()) return "the file does not hold a JSON object";
    const std::string key(mapKey);
    if (loaded.doc.contains(key) && !loaded.doc[key].is_object()) return "\"" + key + "\" is not an object";
    return {};
}

}  // namespace svc
