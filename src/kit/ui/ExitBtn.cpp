/*
 * Shows the exit picture when the assets have it, otherwise a plain 30 by 40 rectangle.
 */
#include "kit/ui/ExitBtn.h"

#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

ExitBtn::ExitBtn() {
    auto& assets = rt::Runtime::get().assets();
    if (assets.hasBitmap(PICTURE)) {
        addChild(std::make_shared<rt::Bitmap>(assets.bitmap(PICTURE)));
    } else {
        graphics.beginFill(0xAA3322);
        graphics.drawRect(0, 0, 30, 40);
        graphics.endFill();
    }
    // Pointer events then name the button, not its picture, as target.
    mouseChildren = false;
}
