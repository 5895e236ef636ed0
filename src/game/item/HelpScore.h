#pragma once
// The sign that explains the head shots.
#include "game/item/Help.h"

class HelpScore : public Help {
public:
    explicit HelpScore(World* level = nullptr)
        : Help(level, "Maximize your score", "by attacking at the Goblins's head, you'll get more score") {}
};
