/*
 * Keeps a registry from each host screen to its MenuFocus and hands a key to the one drawn
 * front-most. route() finds it by walking the display tree, key() turns the key into a move, a
 * press or a back step, and show() and clear() keep the hover look and the marker in step with
 * current_. Buttons are held weakly and checked again at each use, since a screen may hide or drop
 * them at any time.
 */
#include "kit/ui/MenuFocus.h"

#include <algorithm>
#include <map>

#include "runtime/Runtime.h"

namespace {
// Never destroyed: screens held by other statics (a transition's screens) leave after it at exit.
std::map<const rt::DisplayObject*, MenuFocus*>& registry() {
    static auto* r = new std::map<const rt::DisplayObject*, MenuFocus*>;
    return *r;
}

// A visible button inside a hidden panel does not count as shown.
bool shownOnStage(const rt::DisplayObject& o) {
    if (!o.onStage()) return false;
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible) return false;
    return true;
}

// Aims at the middle of the bounds: x 100 and width 40 give stageX 120.
void send(rt::DisplayObject& target, const char* type) {
    rt::Rect b = target.getBounds(nullptr);
    rt::MouseEvent e(type, b.x + b.width / 2, b.y + b.height / 2);
    rt::Point l = target.globalToLocal({e.stageX, e.stageY});
    e.localX = l.x;
    e.localY = l.y;
    target.dispatchEvent(e);
}
}  // namespace

MenuFocus::MenuFocus(rt::DisplayObjectContainer& host) : host_(host) { registry()[&host_] = this; }

MenuFocus::~MenuFocus() {
    auto& r = registry();
    // A later MenuFocus on the same host takes over the entry; the older one must not erase it on
    // leaving.
    if (auto it = r.find(&host_); it != r.end() && it->second == this) r.erase(it);
}

void MenuFocus::setButtons(std::vector<std::weak_ptr<rt::DisplayObject>> buttons) {
    buttons_ = std::move(buttons);
    clear();
}

bool MenuFocus::usable(const rt::DisplayObject& b) const { return shownOnStage(b) && host_.contains(&b); }

// Null also when the focused button is now hidden or outside the host, though current_ still
// points to it.
rt::DisplayObject* MenuFocus::focused() const {
    auto c = current_.lock();
    return c && usable(*c) ? c.get() : nullptr;
}

// The button need not be in the list; from one that is not, the next move starts at an end of the
// list.
void MenuFocus::focusOn(rt::DisplayObject& button) {
    if (usable(button)) show(&button);
}

void MenuFocus::clear() {
    // Asks only for onStage(), so a button hidden meanwhile still loses its hover look.
    if (auto c = current_.lock(); c && c->onStage()) send(*c, rt::ev::MOUSE_OUT);
    current_.reset();
    if (marker_ && marker_->parent()) marker_->parent()->removeChild(marker_.get());
}

// Searches the children from front to back before looking at the container itself, so a box opened
// inside a screen wins over that screen.
MenuFocus* MenuFocus::topMost(rt::DisplayObjectContainer& c) {
    // Later children draw over earlier ones, and children over their parent.
    auto& ch = c.children();
    for (int i = int(ch.size()) - 1; i >= 0; --i) {
        if (!ch[i]->visible) continue;
        if (auto* cc = dynamic_cast<rt::DisplayObjectContainer*>(ch[i].get()))
            if (MenuFocus* f = topMost(*cc)) return f;
    }
    auto it = registry().find(&c);
    return it != registry().end() ? it->second : nullptr;
}

bool MenuFocus::route(int keyCode) {
    MenuFocus* f = topMost(rt::Runtime::get().stage());
    // A key the top-most focus declines is not offered to the screens below.
    return f && f->key(keyCode);
}

bool MenuFocus::key(int keyCode) {
    namespace k = rt::key;
    if (before && before(keyCode)) return true;
    switch (keyCode) {
        case TAB:
        case k::RIGHT:
        case k::DOWN:
            move(+1);
            return true;
        case k::LEFT:
        case k::UP:
            move(-1);
            return true;
        case k::ENTER:
        case k::SPACE:
            if (!focused()) {
                if (!enterPressesFirst) return false;
                // Picks the first usable button; if there is none, focused() stays null and the
                // key is left to others.
                move(+1);
                if (!focused()) return false;
            } else if (keyCode == k::SPACE) {
                return false;  // with a focus shown Space keeps its own meaning (the level's pause)
            }
            press();
            return true;
        case k::ESCAPE:
            if (!onBack) return false;
            // The focus is cleared first, since onBack may close the screen.
            clear();
            onBack();
            return true;
        case k::Z:
            // Unlike Return, Z does not pick a first button by itself.
            if (!padKeys || !focused()) return false;
            press();
            return true;
        case k::C:
            if (!padKeys || !onBack) return false;
            clear();
            onBack();
            return true;
        default:
            return false;
    }
}

void MenuFocus::move(int step) {
    std::vector<rt::DisplayObject*> live;
    for (auto& w : buttons_)
        if (auto b = w.lock(); b && usable(*b)) live.push_back(b.get());
    if (live.empty()) {
        clear();
        return;
    }
    int n = int(live.size());
    auto it = std::find(live.begin(), live.end(), focused());
    // Adding n keeps the remainder from going negative. With 3 buttons, +1 from index 2 gives 6 %
    // 3 = 0 and -1 from index 0 gives 2 % 3 = 2.
    int i = it == live.end() ? (step > 0 ? 0 : n - 1) : (int(it - live.begin()) + step + n) % n;
    show(live[i]);
}

void MenuFocus::show(rt::DisplayObject* b) {
    if (auto c = current_.lock(); c && c.get() != b && c->onStage()) send(*c, rt::ev::MOUSE_OUT);
    current_ = b->weak_from_this();
    // The button's own hover look (glow, brightening) plus a frame for buttons that have none.
    send(*b, rt::ev::MOUSE_OVER);
    if (!marker_) marker_ = std::make_shared<rt::Shape>();
    // Measured after MOUSE_OVER, so a size change made by the hover handler is included, and in
    // the host's space because the marker is its child.
    rt::Rect r = b->getBounds(&host_);
    marker_->graphics.clear();
    // A dark edge round a light one, seen on the pale sky and on the dark screens alike.
    marker_->graphics.lineStyle(3, MARKER_EDGE, 0.8);
    marker_->graphics.drawRoundRect(r.x - 5, r.y - 3, r.width + 10, r.height + 6, 12);
    marker_->graphics.lineStyle(1.5, MARKER_COLOR, 1);
    marker_->graphics.drawRoundRect(r.x - 5, r.y - 3, r.width + 10, r.height + 6, 12);
    marker_->mouseEnabled = false;
    // Just under the button's own branch of the screen, not over it: a click or a tap on the
    // focused button still reaches the button.
    if (marker_->parent()) marker_->parent()->removeChild(marker_.get());
    rt::DisplayObject* branch = b;
    while (branch->parent() && branch->parent() != &host_) branch = branch->parent();
    // The index is read after the old marker is out, as its removal shifts the children behind it.
    const int at = branch->parent() == &host_ ? host_.getChildIndex(branch) : int(host_.children().size());
    host_.addChildAt(marker_, at);
}

// Needs a focus: key() checks focused() before each call.
void MenuFocus::press() { pressObject(*focused()); }

void MenuFocus::pressObject(rt::DisplayObject& button) {
    // Keeps the button alive while its handlers run. One that takes it off the stage on press or
    // release also prevents the click.
    rt::DisplayObjectPtr b = button.self();
    send(*b, rt::ev::MOUSE_DOWN);
    send(*b, rt::ev::MOUSE_UP);
    if (b->onStage()) send(*b, rt::ev::CLICK);
}
