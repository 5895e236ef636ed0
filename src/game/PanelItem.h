#pragma once
// One icon of the panel: cell k of the second row of the panel-item sheet (frame k + 15).
#include "kit/game/GameSprite.h"

class PanelItem : public GameSprite {
public:
    static constexpr const char* SHEET = "panel_items";
    static constexpr double CELL = 40;
    explicit PanelItem(int k);
};
