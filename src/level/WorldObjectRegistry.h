#pragma once
// Every world object a level creates by class name (its placement tables, the door, the hero, the
// shots, drops and effects) is made here, so that the level never depends on the concrete kinds.
//
// Each class name maps to a factory, registered by the level/*Objects.cpp files (tests add their
// own with add()). Every object made here has its class name as its display-object `name`, which
// is how the level's rules tell kinds apart.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "level/PlacementRow.h"
#include "game/Mass.h"
#include "runtime/DisplayObject.h"

class MainGame;

class WorldObjectRegistry {
public:
    using Factory = std::function<std::shared_ptr<rt::DisplayObject>(MainGame&, const PlacementRow&)>;

    // Makes the object of a row; none (with one message) for an unknown class or one that is not
    // of the kind asked for.
    static std::shared_ptr<rt::DisplayObject> create(const std::string& cls, MainGame& level, const PlacementRow& row);
    template <class T>
    static std::shared_ptr<T> createAs(MainGame& level, const PlacementRow& row) {
        auto obj = create(row.cls, level, row);
        if (!obj) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(obj);
        if (!typed) wrongKind(row.cls);
        return typed;
    }
    template <class T>
    static std::shared_ptr<T> createAs(MainGame& level, const std::string& cls, double x = 0, double y = 0) {
        return createAs<T>(level, PlacementRow{cls, x, y, {}});
    }

    // Puts a freshly made object on its row's point (a body's proposed position too).
    template <class T>
    static std::shared_ptr<T> placed(std::shared_ptr<T> obj, const PlacementRow& row) {
        obj->x = row.x;
        obj->y = row.y;
        if constexpr (std::is_base_of_v<Mass, T>) {
            obj->nextX = row.x;
            obj->nextY = row.y;
        }
        return obj;
    }

    // Registers (or replaces) the factory of a class.
    static void add(const std::string& cls, Factory f);
    static bool known(const std::string& cls);

private:
    struct Entry {
        Factory make;
    };
    static std::map<std::string, Entry>& table();
    static void wrongKind(const std::string& cls);
};
