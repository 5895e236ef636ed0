#pragma once
// The sign that explains the head shots, and the crouching throw that reaches a goblin lower down.
#include <string>

#include "data/GameValues.h"
#include "game/item/Help.h"

class HelpScore : public Help {
public:
    // Stones fly level from the hand: a goblin down a slope or in a dip is hit from a crouch.
    static std::string crouchThrow() {
        return GameValues::touchInput ? "Goblin lower down? Hold the pad down and throw: a crouching throw flies low."
                                      : "Goblin lower down? Hold Down and throw: a crouching throw flies low.";
    }
    explicit HelpScore(World* level = nullptr)
        : Help(level, "Maximize your score",
               "by attacking at the Goblins's head, you'll get more score<br/><br/>" + crouchThrow()) {}
};
