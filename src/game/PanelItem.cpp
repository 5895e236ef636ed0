/*
 * Cuts one icon out of a shared picture sheet, or stays without a picture when that sheet is
 * missing.
 */
#include "game/PanelItem.h"

#include "runtime/Runtime.h"

PanelItem::PanelItem(int k) {
    auto& assets = rt::Runtime::get().assets();
    if (!assets.hasBitmap(SHEET)) return;
    tileSheet = assets.bitmap(SHEET);
    gridWidth = gridHeight = CELL;
    align = ALIGN_TL;
    drawObject();
    gotoFrame(k + 15);
    mouseChildren = false;
}
