/*
 * Reads the player's settings from a JSON file and writes them back, keeping damaged bytes aside
 * before the file is replaced. Both directions judge the file through readInto(): load() takes
 * what it can from it and repairs the file, while save() reads it again only to learn whether it
 * is damaged. Both write the layout built by documentOf(). No reading is kept between calls, so
 * each call works from the file as it is on disk then.
 */
#include "platform/services/PlayerSettings.h"

#include "platform/services/DataPaths.h"
#include "platform/services/JsonFile.h"
#include "platform/services/TraceConsole.h"

namespace svc {

using nlohmann::json;

namespace {

// What one read of the file found.
struct Reading {
    int applied = 0;  // settings taken from the file
    std::vector<std::string> bad;  // values that are not JSON, or cut off
    std::string damage;  // what else is wrong with the file's text
    bool notAnObject = false;  // "settings" holds something else
};

// Applies each setting the file holds on its own: one odd value should not cost the player the others.
Reading readInto(const LenientJson::Object& top, PlayerSettings& s) {
    // Settings not found, or found with an odd value, keep what s held on entry, which is the
    // defaults in both callers.
    Reading r;
    r.damage = top.damage;
    for (const auto& m : top.members) {
        if (!m.key || *m.key != "settings") continue;
        // A "settings" object cut off by the end of the file still opens with '{', so its complete
        // members are read; the damage named is then the outer one.
        auto entries = LenientJson::object(m.rawValue);
        if (!entries) {
            r.notAnObject = true;
            continue;
        }
        if (r.damage.empty() && !entries->damage.empty()) r.damage = "\"settings\": " + entries->damage;
        for (const auto& e : entries->members) {
            auto v = e.key && !e.cutOff ? LenientJson::value(e.rawValue) : std::nullopt;
            if (!v) {
                r.bad.push_back(LenientJson::printable(e.key ? *e.key : std::string(e.rawKey)));
                continue;
            }
            const std::string& key = *e.key;
            // A wrong type, an unknown key or a number out of range is skipped without counting as
            // bad: musicVolume 1.5 leaves the default and does not by itself cause a repair of the
            // file.
            if ((key == "mute" || key == "fullscreen") && v->is_boolean()) {
                (key == "mute" ? s.mute : s.fullscreen) = v->get<bool>();
                ++r.applied;
            } else if (key == "scale") {
                if (auto n = JsonFile::asInt32(*v); n && *n >= 0 && *n <= PlayerSettings::MAX_SCALE) {
                    s.scale = *n;
                    ++r.applied;
                }
            } else if ((key == "musicVolume" || key == "effectsVolume") && v->is_number()) {
                const double d = v->get<double>();
                if (d >= 0 && d <= 1) {
                    (key == "musicVolume" ? s.musicVolume : s.effectsVolume) = d;
                    ++r.applied;
                }
            }
        }
    }
    return r;
}

json documentOf(const PlayerSettings& s) {
    // The library turns a list of pairs that each start with a string into an object, so the
    // nested braces become {"format": ..., "settings": {...}}.
    return json{{"format", PlayerSettings::FORMAT},
                {"settings",
                 {{"mute", s.mute},
                  {"scale", s.scale},
                  {"fullscreen", s.fullscreen},
                  {"musicVolume", s.musicVolume},
                  {"effectsVolume", s.effectsVolume}}}};
}

std::string listOf(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < 5; ++i) list += (i == 0 ? "" : ", ") + keys[i];
    if (keys.size() > 5) list += " and " + std::to_string(keys.size() - 5) + " more";
    return list;
}

}  // namespace

std::filesystem::path PlayerSettings::filePath() { return DataPaths::appFile(FILE_NAME); }

PlayerSettings PlayerSettings::load() {
    // Each early return in the switch hands back these untouched defaults, so the caller gets
    // usable settings without an error to check.
    PlayerSettings s;
    const auto file = filePath();
    const std::string defaults = "using the default settings";
    JsonFile::Loaded loaded = JsonFile::load(file, MAX_FILE_BYTES);
    switch (loaded.status) {
        case JsonFile::Status::Missing:
            return s;
        case JsonFile::Status::Unreadable:
            TraceConsole::report(loaded.error + "; " + defaults);
            return s;
        case JsonFile::Status::TooLarge:
            TraceConsole::report(
                JsonFile::setAside(file, "larger than " + JsonFile::sizeText(MAX_FILE_BYTES) + ", not read", defaults)
                    .line);
            return s;
        case JsonFile::Status::NotObject:
            TraceConsole::report(JsonFile::setAside(file, loaded.error, defaults).line);
            return s;
        case JsonFile::Status::Ok:
            break;
    }
    const Reading r = readInto(loaded.object, s);
    // One applied setting is enough to take the repair path further down instead. With
    // {"settings":{"mute":true,"scale":1e400}}, applied is 1 and bad holds scale, so mute is kept;
    // without mute the whole file goes aside.
    if (r.applied == 0 && (r.notAnObject || !r.damage.empty() || !r.bad.empty())) {
        // Nothing readable: the whole file goes aside, as one that is not JSON.
        const std::string problem = r.notAnObject ? "\"settings\" is not an object"
            : !r.damage.empty()                   ? r.damage
                                                  : "unreadable values (" + listOf(r.bad) + ")";
        TraceConsole::report(JsonFile::setAside(file, problem, defaults).line);
        return PlayerSettings{};
    }
    if (r.bad.empty() && r.damage.empty() && !r.notAnObject) return s;

    // Keep the damaged bytes, then put the good values back in one atomic step.
    std::string problem = r.damage;
    // Possible beside applied settings when the file holds two "settings" members and just one of
    // them is an object.
    if (r.notAnObject) problem += (problem.empty() ? "" : ", ") + std::string("\"settings\" is not an object");
    if (!r.bad.empty())
        problem += (problem.empty() ? "" : ", ") + std::string("unreadable values (") + listOf(r.bad) + ")";
    auto copy = JsonFile::copyAside(file, loaded.text, problem, "the other settings are kept");
    TraceConsole::report(copy.line);
    // Saving replaces the damaged bytes, so it waits for the copy; without one the file is not
    // rewritten, and the settings that were read are still returned.
    if (copy.moved) {
        if (std::string error; !JsonFile::save(file, documentOf(s), MAX_FILE_BYTES, &error))
            TraceConsole::report("cannot save the kept settings: " + error);
    }
    return s;
}

bool PlayerSettings::save(std::string* error) const {
    if (!DataPaths::ensureAppFolder(error)) return false;
    // A damaged file that could not be set aside at load is still the only copy: never write over it.
    const auto file = filePath();
    JsonFile::Loaded onDisk = JsonFile::load(file, MAX_FILE_BYTES);
    std::string problem;
    switch (onDisk.status) {
        case JsonFile::Status::Missing:
            break;
        case JsonFile::Status::Unreadable:
            if (error) *error = onDisk.error;
            return false;
        case JsonFile::Status::TooLarge:
            problem = "larger than " + JsonFile::sizeText(MAX_FILE_BYTES);
            break;
        case JsonFile::Status::NotObject:
            problem = onDisk.error;
            break;
        case JsonFile::Status::Ok: {
            // Reading into a scratch object leaves the values about to be saved unchanged.
            PlayerSettings scratch;
            const Reading r = readInto(onDisk.object, scratch);
            // Unlike in load(), one bad value is enough to move the whole file, even when other
            // settings were read: the current values replace them all.
            if (r.notAnObject)
                problem = "\"settings\" is not an object";
            else if (!r.damage.empty())
                problem = r.damage;
            else if (!r.bad.empty())
                problem = "unreadable values (" + listOf(r.bad) + ")";
            break;
        }
    }
    // The move comes before the write; if it fails, the save is given up and nothing is written
    // over the damaged file.
    if (!problem.empty()) {
        auto aside = JsonFile::setAside(file, problem, "saving the current settings");
        if (!aside.moved) {
            if (error) *error = aside.line;
            return false;
        }
        TraceConsole::report(aside.line);
    }
    return JsonFile::save(file, documentOf(*this), MAX_FILE_BYTES, error);
}

}  // namespace svc
