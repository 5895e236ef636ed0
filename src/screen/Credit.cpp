/*
 * Fills the inherited panel with a title, a text field that holds one link, and the back button. A
 * click on the field becomes a local point, then the href under it, then a tag handed to
 * linkPressed().
 */
#include "screen/Credit.h"

#include "kit/analytics/GA.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "screen/BackButton.h"
#include "kit/Press.h"

std::shared_ptr<Credit> Credit::make() {
    auto s = std::make_shared<Credit>();
    s->listenForAttach();
    return s;
}

Credit::~Credit() = default;

void Credit::fillContent() {
    addText("Credit", 18, 175, 54);
    link_ = addText("Developer :<br/>- <a href=\"event:" + LINK_TAG + "\">" + svc::Settings::developerName() + "</a>",
                    12, 175, 95);
    link_->linkUnderlineOnHover = true;
    link_->linkColor = TEXT_COLOR;
    addChild(back_);
    auto* field = link_.get();
    // The field stores this listener, so a shared pointer captured here would make the field keep
    // itself alive.
    field->on(press::clickEvent(), this, [this, field](rt::Event& e) {
        double lx = 0, ly = 0;
        if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) lx = m->localX, ly = m->localY;
        if (auto* t = dynamic_cast<rt::TouchEvent*>(&e)) lx = t->localX, ly = t->localY;
        std::string href = field->linkAt(lx, ly);
        const std::string scheme = "event:";
        // "event:developer" is passed on as "developer"; an href without the prefix, or an empty
        // one, does nothing.
        if (href.rfind(scheme, 0) == 0) linkPressed(href.substr(scheme.size()));
    });
    // The link stops answering once the screen leaves.
    on(rt::ev::REMOVED_FROM_STAGE, this, [this](rt::Event& e) {
        if (e.target == this && link_) link_->offAll(this);
    });
    std::vector<std::weak_ptr<rt::DisplayObject>> f{back_, link_};
    focus_.setButtons(f);
}

void Credit::linkPressed(const std::string& tag) {
    if (tag != LINK_TAG) return;
    svc::Services::browser().openUrl(svc::Settings::developerSiteUrl());
    GA::trackEvent("link", "open", "brindlo_credit", 1);
}
