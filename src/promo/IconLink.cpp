/*
 * Builds a clickable picture whose address is fixed when it is made; a click hands that stored
 * address to the browser service.
 */
#include "promo/IconLink.h"

#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "kit/Press.h"

std::shared_ptr<IconLink> IconLink::make(const std::string& source) {
    auto i = std::make_shared<IconLink>();
    i->url_ = svc::Settings::promotionSiteUrl();
    if (!source.empty()) i->url_ += "?src=" + source;
    auto holder = std::make_shared<rt::Sprite>();
    holder->buttonMode = true;
    holder->addChild(std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap("promo_icon")));
    i->addChild(holder);
    i->mouseChildren = false;
    i->buttonMode = true;
    // The handler captures a plain pointer, because a shared one held by the icon's own listener
    // would keep the icon alive for good.
    i->on(press::clickEvent(), i.get(), [p = i.get()](rt::Event&) { svc::Services::browser().openUrl(p->url_); });
    return i;
}
