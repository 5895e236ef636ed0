/*
 * Turns a class name into a live object through one shared table of factories. create() looks the
 * name up, runs the factory and stamps the result; an unknown name costs a console message and a
 * null result, not an exception.
 */
#include "level/WorldObjectRegistry.h"

#include "platform/services/TraceConsole.h"

std::map<std::string, WorldObjectRegistry::Entry>& WorldObjectRegistry::table() {
    // Filled by the registration files (level/*Objects.cpp) before the first level is made.
    static std::map<std::string, Entry> t;
    return t;
}

std::shared_ptr<rt::DisplayObject> WorldObjectRegistry::create(const std::string& cls, MainGame& level,
                                                               const PlacementRow& row) {
    auto it = table().find(cls);
    if (it == table().end()) {
        svc::TraceConsole::report("WorldObjectRegistry: no class named '" + cls + "'; its row is left out");
        return nullptr;
    }
    // The factory gets a copy whose cls is the name looked up, even if the caller's row carried a
    // different one.
    PlacementRow r = row;
    r.cls = cls;
    auto obj = it->second.make(level, r);
    if (obj) obj->name = cls;
    return obj;
}

void WorldObjectRegistry::add(const std::string& cls, Factory f) { table()[cls] = {std::move(f)}; }

bool WorldObjectRegistry::known(const std::string& cls) { return table().count(cls) != 0; }

void WorldObjectRegistry::wrongKind(const std::string& cls) {
    svc::TraceConsole::report("WorldObjectRegistry: '" + cls + "' is not of the kind its table needs; its row is left out");
}
