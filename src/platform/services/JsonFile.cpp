/*
 * Turns a size-capped file read into a classified JSON object, and JSON back into bounded text for
 * an atomic write. Loading maps each AtomicFile read status to one of its own, and only a read
 * that succeeded goes on to LenientJson. Saving starts from serialize(), whose ending of one brace
 * and one newline compose() relies on to splice in further members. Nothing is kept between calls:
 * failures come back as a status, an empty optional or false, and the two set-aside functions
 * return their console line for the caller to report.
 */
#include "platform/services/JsonFile.h"

#include <limits>

namespace svc {

namespace fs = std::filesystem;
using nlohmann::json;

JsonFile::Loaded JsonFile::load(const fs::path& path, std::size_t maxBytes) {
    Loaded loaded;
    AtomicFile::ReadResult raw = AtomicFile::read(path, maxBytes);
    // Copied before the switch, so the early returns carry them too.
    loaded.readFrom = raw.readFrom;
    loaded.error = raw.error;
    switch (raw.status) {
        case AtomicFile::ReadStatus::Missing:
            loaded.status = Status::Missing;
            return loaded;
        case AtomicFile::ReadStatus::Failed:
            loaded.status = Status::Unreadable;
            return loaded;
        case AtomicFile::ReadStatus::TooLarge:
            loaded.status = Status::TooLarge;
            return loaded;
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    // Kept whether or not an object is found: a caller repairing a damaged file needs the bytes as
    // read for copyAside().
    loaded.text = std::move(raw.text);
    if (auto object = LenientJson::object(loaded.text)) {
        // Ok can still mean partly damaged: the caller has to look at object.damage before relying
        // on the members.
        loaded.status = Status::Ok;
        loaded.object = std::move(*object);
    } else {
        loaded.status = Status::NotObject;
        loaded.error = notObjectProblem(loaded.text);
    }
    return loaded;
}

std::string JsonFile::notObjectProblem(std::string_view text) {
    text = LenientJson::withoutMark(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "the file is empty";
    if (LenientJson::value(text)) return "the file does not hold a JSON object";
    return "the file is not valid JSON";
}

std::optional<std::int32_t> JsonFile::asInt32(const json& value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // is_number_integer() is true for unsigned values as well, so they are handled first. Read as
    // a signed 64-bit number, 2^64 - 1 would turn into -1 and pass the range check.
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
    return doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<std::string> JsonFile::compose(const json& known, json& extras, std::size_t maxBytes,
                                             std::vector<std::string>* dropped) {
    // The final text is spliced by hand so that the cap can be checked for each extra without
    // serializing the whole document again.
    std::string text = serialize(known);
    if (text.size() > maxBytes) return std::nullopt;
    if (!extras.is_object() || extras.empty()) return text;
    // The known members' text ends "}\n"; each extra goes in before it as ,"key":value.
    text.resize(text.size() - 2);
    // Known members {"a":1} are now cut to {"a":1 and the next member needs a comma; an empty
    // object is cut to { and its first member must not have one.
    const bool knownEmpty = text == "{";
    json kept = json::object();
    for (const auto& [key, value] : extras.items()) {
        const std::string member = (knownEmpty && kept.empty() ? "" : ",") +
            json(key).dump(-1, ' ', false, json::error_handler_t::replace) + ":" +
            value.dump(-1, ' ', false, json::error_handler_t::replace);
        // The 2 is for the "}\n" put back at the end: 6 bytes of {"a":1 and 6 of ,"b":2 make a
        // 14-byte file. An extra that does not fit does not end the loop, so a smaller one after
        // it can still get in.
        if (text.size() + member.size() + 2 <= maxBytes && LenientJson::depth(member) <= LenientJson::MAX_DEPTH) {
            text += member;
            kept[key] = value;
        } else if (dropped != nullptr) {
            dropped->push_back(LenientJson::printable(key));
        }
    }
    // From here extras holds just what the text holds, so the caller's copy agrees with the file
    // once it is written.
    extras = std::move(kept);
    return text + "}\n";
}

bool JsonFile::save(const fs::path& path, const json& doc, std::size_t maxBytes, std::string* error) {
    const std::string text = serialize(doc);
    // Checked before the write, so an oversized document leaves the file on disk as it was.
    if (text.size() > maxBytes) {
        if (error != nullptr)
            *error =
                path.filename().string() + " would be larger than " + sizeText(maxBytes) + ", so it is not written";
        return false;
    }
    return saveText(path, text, error);
}

bool JsonFile::saveText(const fs::path& path, std::string_view text, std::string* error) {
    return AtomicFile::write(path, text, error);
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

JsonFile::SetAside JsonFile::copyAside(const fs::path& path, std::string_view text, std::string_view problem,
                                       std::string_view consequence) {
    SetAside result;
    std::string why;
    result.line = path.string() + ": " + std::string(problem) + "; ";
    if (auto target = AtomicFile::copyAside(path, text, &why)) {
        result.moved = true;
        result.movedTo = *target;
        result.line += "kept as " + target->filename().string() + "; " + std::string(consequence);
    } else {
        result.line += "it could not be kept aside (" + why + "), so nothing will be saved over it";
    }
    return result;
}

// Whole KiB, rounded down: 1536 bytes read as "1 KiB", and anything under 1024 as "0 KiB".
std::string JsonFile::sizeText(std::size_t bytes) { return std::to_string(bytes / 1024) + " KiB"; }

}  // namespace svc
