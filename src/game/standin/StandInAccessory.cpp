/*
 * Looks the class name up and hands the base its sheet and cell size; an unlisted name gives a
 * null bitmap and 0 x 0 cells.
 */
#include "game/standin/StandInAccessory.h"

#include "game/standin/StandInLook.h"
#include "runtime/Runtime.h"

namespace {
const StandInLook& lookOf(const std::string& cls) {
    static const StandInLook none{"", 0, 0, false, 0, 0};
    const StandInLook* l = standInLook(cls);
    return l ? *l : none;
}
}  // namespace

StandInAccessory::StandInAccessory(const std::string& cls)
    : Accessories(lookOf(cls).sheet[0] ? rt::Runtime::get().assets().bitmap(lookOf(cls).sheet) : nullptr, lookOf(cls).cellW,
                  lookOf(cls).cellH) {}
