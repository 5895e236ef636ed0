#include "platform/services/PlayerSettings.h"

#include "platform/services/DataPaths.h"
#include "platform/services/JsonFile.h"
#include "platform/services/TraceConsole.h"

namespace svc {

using nlohmann::json;

namespace {
json keysJson(const KeyBindings& keys) {
    json k = json::object();
    for (int a = 0; a < KeyBindings::ACTIONS; ++a) k[KeyBindings::info(a).id] = keys.keys(a);
    return k;
}
}  // namespace

std::filesystem::path PlayerSettings::filePath() { return DataPaths::configFile(FILE_NAME); }

PlayerSettings PlayerSettings::load() {
    PlayerSettings s;
    const auto file = filePath();
    JsonFile::Loaded loaded = JsonFile::load(file);
    if (loaded.status == JsonFile::Status::Unreadable) {
        TraceConsole::report(loaded.error + "; using the default settings");
        return s;
    }
    if (std::string problem = JsonFile::shapeProblem(loaded, "settings"); !problem.empty()) {
        TraceConsole::report(JsonFile::setAside(file, problem, "using the default settings").line);
        return s;
    }
    if (loaded.status != JsonFile::Status::Ok || !loaded.doc.contains("settings")) return s;

    // One odd value should not cost the player the others.
    const json& v = loaded.doc["settings"];
    auto flag = [&](const char* key, bool& out) {
        if (v.contains(key) && v[key].is_boolean()) out = v[key].get<bool>();
    };
    auto volume = [&](const char* key, double& out) {
        if (v.contains(key) && v[key].is_number()) {
            double d = v[key].get<double>();
            if (d >= 0 && d <= 1) out = d;
        }
    };
    flag("mute", s.mute);
    flag("fullscreen", s.fullscreen);
    if (v.contains("scale")) {
        if (auto n = JsonFile::asInt32(v["scale"]); n && *n >= 0 && *n <= MAX_SCALE) s.scale = *n;
    }
    volume("musicVolume", s.musicVolume);
    volume("effectsVolume", s.effectsVolume);
    if (v.contains("keys") && v["keys"].is_object()) {
        KeyBindings keys;
        bool odd = false;
        for (int a = 0; a < KeyBindings::ACTIONS; ++a) {
            const char* id = KeyBindings::info(a).id;
            if (!v["keys"].contains(id)) continue;
            const json& k = v["keys"][id];
            if (!k.is_array() || k.size() != 2) {
                odd = true;
                continue;
            }
            auto first = JsonFile::asInt32(k[0]), second = JsonFile::asInt32(k[1]);
            if (!first || !second) {
                odd = true;
                continue;
            }
            keys.setKeys(a, {*first, *second});
        }
        if (keys.valid()) {
            s.keys = keys;
        } else {
            odd = true;
        }
        if (odd) TraceConsole::report(file.string() + ": the keys do not fit together; using the default keys");
    }
    return s;
}

bool PlayerSettings::save(std::string* error) const {
    if (!DataPaths::ensureFolder(filePath().parent_path(), error)) return false;
    // A damaged file that could not be set aside at load is still the only copy: never write over it.
    const auto file = filePath();
    JsonFile::Loaded onDisk = JsonFile::load(file);
    if (onDisk.status == JsonFile::Status::Unreadable) {
        if (error) *error = onDisk.error;
        return false;
    }
    if (std::string problem = JsonFile::shapeProblem(onDisk, "settings"); !problem.empty()) {
        auto aside = JsonFile::setAside(file, problem, "saving the current settings");
        if (!aside.moved) {
            if (error) *error = aside.line;
            return false;
        }
        TraceConsole::report(aside.line);
    }
    json doc{{"format", FORMAT},
             {"settings",
              {{"mute", mute},
               {"scale", scale},
               {"fullscreen", fullscreen},
               {"musicVolume", musicVolume},
               {"effectsVolume", effectsVolume},
               {"keys", keysJson(keys)}}}};
    return JsonFile::save(file, doc, error);
}

}  // namespace svc
