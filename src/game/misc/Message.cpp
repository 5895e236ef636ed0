/*
 * Shows a picture with up to two texts over a black wall the size of the window, and fades it out
 * again. show() builds everything at the current scroll position and hide() removes it after the
 * fade. Each works once, and hide() does nothing before show().
 */
#include "game/misc/Message.h"

#include "data/GameValues.h"
#include "kit/TextHelper.h"
#include "runtime/Runtime.h"

Message::Message(std::string c, std::string a) : contentStr_(std::move(c)), additionalStr_(std::move(a)) {}

void Message::show(const std::string& picture) {
    if (shown_) return;
    shown_ = true;
    // The box sits at the level's origin; the window's corner is the negated scroll offset.
    const double ox = parent() ? -parent()->x : 0, oy = parent() ? -parent()->y : 0;
    wall = std::make_shared<rt::Shape>();
    wall->graphics.beginFill(0x000000);
    wall->graphics.drawRect(0, 0, GameValues::gameWidth, GameValues::gameHeight);
    wall->graphics.endFill();
    wall->x = ox;
    wall->y = oy;
    wall->alpha = 0;
    addChild(wall);

    cont = std::make_shared<rt::Sprite>();
    cont->alpha = 0;
    auto& assets = rt::Runtime::get().assets();
    // Without a picture both sizes stay 0, so the texts are centred horizontally on the window's
    // middle.
    double pw = 0, ph = 0;
    if (!picture.empty() && assets.hasBitmap(picture)) {
        pic = std::make_shared<rt::Bitmap>(assets.bitmap(picture));
        pw = pic->bitmapData()->width();
        ph = pic->bitmapData()->height();
        cont->addChild(pic);
    }
    // The container's origin is the picture's top left corner; the texts below are placed relative
    // to it.
    cont->x = ox + (GameValues::gameWidth - pw) / 2;
    cont->y = oy + (GameValues::gameHeight - ph) / 2;
    if (!contentStr_.empty()) {
        content = TextHelper::createLabel(contentStr_, 20, 0x000000, "_arabolic", true);
        content->x = (pw - content->boxWidth()) / 2;
        content->y = (ph - content->boxHeight()) / 2;
        cont->addChild(content);
    }
    if (!additionalStr_.empty()) {
        additional = TextHelper::createLabel(additionalStr_, 12, 0x000000, "_arabolic", true);
        additional->x = (pw - additional->boxWidth()) / 2;
        // A fixed distance below the picture's top, whatever its height.
        additional->y = 65;
        cont->addChild(additional);
    }
    addChild(cont);
    auto& tw = rt::Runtime::get().tweens();
    tw.to(wall, FADE, {{rt::Prop::Alpha, 1}});
    tw.to(cont, FADE, {{rt::Prop::Alpha, 1}});
}

void Message::hide() {
    if (!shown_ || hidden_) return;
    hidden_ = true;
    auto& tw = rt::Runtime::get().tweens();
    tw.to(cont, FADE, {{rt::Prop::Alpha, 0}});
    rt::TweenOptions o;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    // Both fades last equally long, so the end of the wall's fade serves for both parts. The
    // message itself stays attached to its parent.
    o.onComplete = [self, this] {
        if (!self.lock()) return;
        if (wall && wall->parent()) removeChild(wall.get());
        if (cont && cont->parent()) removeChild(cont.get());
    };
    tw.to(wall, FADE, {{rt::Prop::Alpha, 0}}, o);
}
