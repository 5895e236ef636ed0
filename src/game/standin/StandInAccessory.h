#pragma once
// Stand-in until the scenery classes land: shows its sheet's first cell and animates nothing.
#include <string>

#include "game/item/Accessories.h"

class StandInAccessory : public Accessories {
public:
    explicit StandInAccessory(const std::string& cls);
};
