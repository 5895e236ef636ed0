#pragma once
// A container: a solid box that stands on the map, carries things and can be shot open. It
// reports its breaking with "getSpecialItem"; the level releases the contents.
#include <optional>
#include <string>
#include <vector>

#include "game/Mass.h"

class Bullet;

class SpecialItem : public Mass {
public:
    static constexpr const char* GET_SPECIAL_ITEM = "getSpecialItem";

    explicit SpecialItem(World* level = nullptr) : Mass(level) {}
    BodyKind bodyKind() const override { return BodyKind::Container; }

    virtual void hit(Bullet& by) {}
    // A spring box in its sprung period launches what lands on it.
    virtual bool isSpringing() const { return false; }
    // Hits left before it breaks.
    int getHealth() const { return health; }
    const std::vector<std::string>* getContents() const { return contents ? &*contents : nullptr; }

protected:
    int health = 3;
    int numCoins = 4;
    std::optional<std::vector<std::string>> contents;
};
