#pragma once
// A sheet that plays its pictures once where something happened, then asks the level to take it
// away (or leaves its parent when no level holds it). The splat and the splash are of this kind.
#include <vector>

#include "kit/game/GameSprite.h"

class World;

class PlayOnceEffect : public GameSprite {
protected:
    PlayOnceEffect(World* level, const char* kind, const char* sheet, double cellW, double cellH, int frameMs,
                   std::vector<int> pictures);
    void spriteAdded(rt::Event& e) override;
    void frameCompleted(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    World* level_;
    std::vector<int> pictures_;
    bool leaving_ = false;
};
