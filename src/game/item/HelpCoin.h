#pragma once
// The sign that explains the coins and the mission.
#include "game/item/Help.h"

class HelpCoin : public Help {
public:
    explicit HelpCoin(World* level = nullptr)
        : Help(level, "Collect the coins",
               "Collect coins as many as you can,<br/>Keys for the next levels will be appeared after you get at least "
               "50 "
               "coins<br/><br/></br>After getting key and magic lamp, go back to the door") {}
};
