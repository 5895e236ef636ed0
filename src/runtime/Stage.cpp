#include "runtime/Stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/TextField.h"

namespace rt {

Stage::Stage() {
    name = "stage";
    setOnStage(true);
    queue_.reserve(64);
    work_.reserve(64);
}

bool Stage::isKeyDown(int code) const { return std::find(keysDown_.begin(), keysDown_.end(), code) != keysDown_.end(); }

void Stage::dispatchQueuedInput() {
    // Handlers may queue more input (tests do); that waits for the next frame.
    work_.swap(queue_);
    for (auto& in : work_) dispatchInput(in);
    work_.clear();
}

DisplayObject* Stage::deepestHit(DisplayObjectContainer& c, double sx, double sy) {
    auto& ch = c.children();
    for (int i = int(ch.size()) - 1; i >= 0; --i) {
        DisplayObject* o = ch[i].get();
        if (!o->visible) continue;
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(o)) {
            if (!cc->mouseEnabled) {
                // A container that takes no pointer input lets it through to what lies below (a
                // slash drawn over a button, a decoration), unless a child of its own takes it.
                if (!cc->mouseChildren) continue;
                if (DisplayObject* h = deepestHit(*cc, sx, sy); h && takesInputWithin(*h, *cc)) return h;
                continue;
            }
            if (DisplayObject* h = deepestHit(*cc, sx, sy)) return h;
            // The container's own graphics.
            Point l = cc->globalToLocal({sx, sy});
            bool own = false;
            if (auto* sp = dynamic_cast<const DisplayObjectContainer*>(cc)) {
                // containsLocalPoint covers children too; they already missed, so this is own drawing.
                own = sp->containsLocalPoint(l.x, l.y);
            }
            if (own) return cc;
        } else if (o->hitTestPoint(sx, sy, true)) {
            return o;
        }
    }
    return nullptr;
}

bool Stage::takesInputWithin(const DisplayObject& hit, const DisplayObjectContainer& within) {
    for (const DisplayObject* t = &hit; t && t != &within; t = t->parent())
        if ((t->kind() == DisplayObject::Kind::Container || t->kind() == DisplayObject::Kind::Text) && t->mouseEnabled)
            return true;
    return false;
}

DisplayObject* Stage::hitTarget(double sx, double sy) {
    DisplayObject* hit = deepestHit(*this, sx, sy);
    if (!hit) return this;
    // Pictures and shapes are not interactive themselves: their nearest container takes the input.
    DisplayObject* t = hit;
    while (t && t != this) {
        bool interactive =
            (t->kind() == DisplayObject::Kind::Container || t->kind() == DisplayObject::Kind::Text) && t->mouseEnabled;
        if (interactive) break;
        t = t->parent();
    }
    if (!t) return this;
    // An ancestor that keeps its children out of input takes it instead.
    for (DisplayObjectContainer* p = t->parent(); p && p != this; p = p->parent())
        if (!p->mouseChildren) t = p;
    return t;
}

void Stage::sendMouse(DisplayObject* target, const char* type, double sx, double sy) {
    if (!target) return;
    MouseEvent e(type, sx, sy);
    Point l = target->globalToLocal({sx, sy});
    e.localX = l.x;
    e.localY = l.y;
    target->dispatchEvent(e);
}

void Stage::sendTouch(DisplayObject* target, const char* type, int id, double sx, double sy) {
    if (!target) return;
    TouchEvent e(type, id, sx, sy);
    Point l = target->globalToLocal({sx, sy});
    e.localX = l.x;
    e.localY = l.y;
    target->dispatchEvent(e);
}

void Stage::dispatchInput(const Input& in) {
    switch (in.type) {
        case InputType::KeyDown:
        case InputType::KeyUp: {
            bool down = in.type == InputType::KeyDown;
            auto it = std::find(keysDown_.begin(), keysDown_.end(), in.code);
            if (down && it == keysDown_.end()) keysDown_.push_back(in.code);
            if (!down && it != keysDown_.end()) keysDown_.erase(it);
            KeyboardEvent e(down ? ev::KEY_DOWN : ev::KEY_UP, in.code);
            DisplayObject* t = focus && focus->onStage() ? focus : this;
            t->dispatchEvent(e);
            break;
        }
        case InputType::PointerMove:
        case InputType::PointerDown:
        case InputType::PointerUp: {
            mouseX_ = in.x;
            mouseY_ = in.y;
            DisplayObject* t = hitTarget(in.x, in.y);
            auto old = over_.lock();
            if (old.get() != t) {
                if (old && old->onStage()) sendMouse(old.get(), ev::MOUSE_OUT, in.x, in.y);
                over_ = t->weak_from_this();
                sendMouse(t, ev::MOUSE_OVER, in.x, in.y);
            }
            if (in.type == InputType::PointerMove)
                sendMouse(t, ev::MOUSE_MOVE, in.x, in.y);
            else if (in.type == InputType::PointerDown) {
                buttonDown_ = true;
                pressed_ = t->weak_from_this();
                sendMouse(t, ev::MOUSE_DOWN, in.x, in.y);
            } else {
                buttonDown_ = false;
                auto p = pressed_.lock();
                pressed_.reset();
                sendMouse(t, ev::MOUSE_UP, in.x, in.y);
                // A click needs press and release on the same object.
                if (p.get() == t && t->onStage()) sendMouse(t, ev::CLICK, in.x, in.y);
            }
            if (mirrored_) break;  // a finger's mouse is never sent back as a finger
            if (mouseAsTouch || mouseTouching_) {
                // A press that began as a touch ends as one, even if the switch went off meanwhile.
                if (in.type == InputType::PointerDown && mouseAsTouch) {
                    mouseTouching_ = true;
                    dispatchMirrored({InputType::TouchBegin, MOUSE_TOUCH_ID, in.x, in.y});
                } else if (in.type == InputType::PointerMove && mouseTouching_) {
                    dispatchMirrored({InputType::TouchMove, MOUSE_TOUCH_ID, in.x, in.y});
                } else if (in.type == InputType::PointerUp && mouseTouching_) {
                    mouseTouching_ = false;
                    dispatchMirrored({InputType::TouchEnd, MOUSE_TOUCH_ID, in.x, in.y});
                }
            }
            break;
        }
        case InputType::TouchBegin: {
            DisplayObject* t = hitTarget(in.x, in.y);
            touches_.erase(
                std::remove_if(touches_.begin(), touches_.end(), [&](const Touch& k) { return k.id == in.code; }),
                touches_.end());
            touches_.push_back({in.code, t->weak_from_this(), in.x, in.y});
            sendTouch(t, ev::TOUCH_BEGIN, in.code, in.x, in.y);
            mirrorTouch(in);
            break;
        }
        case InputType::TouchMove: {
            sendTouch(hitTarget(in.x, in.y), ev::TOUCH_MOVE, in.code, in.x, in.y);
            mirrorTouch(in);
            break;
        }
        case InputType::TouchEnd: {
            DisplayObject* t = hitTarget(in.x, in.y);
            sendTouch(t, ev::TOUCH_END, in.code, in.x, in.y);
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& k) { return k.id == in.code; });
            if (it != touches_.end()) {
                auto began = it->target.lock();
                bool still = std::hypot(in.x - it->x0, in.y - it->y0) < 10;
                touches_.erase(it);
                if (began.get() == t && still && t->onStage()) sendTouch(t, ev::TOUCH_TAP, in.code, in.x, in.y);
            }
            mirrorTouch(in);
            break;
        }
        case InputType::FocusIn:
        case InputType::FocusOut: {
            focused_ = in.type == InputType::FocusIn;
            // A window that loses focus may never hear of the presses on it: the next finger plays
            // the mouse. Nothing is released, so no click comes of it.
            if (!focused_) {
                mouseFinger_.reset();
                buttonDown_ = false;
            }
            Event e(focused_ ? ev::ACTIVATE : ev::DEACTIVATE);
            dispatchEvent(e);
            break;
        }
    }
}

void Stage::dispatchMirrored(const Input& in) {
    const bool was = mirrored_;
    mirrored_ = true;
    dispatchInput(in);
    mirrored_ = was;
}

void Stage::mirrorTouch(const Input& in) {
    if (mirrored_) return;  // a touch that the mouse itself made
    InputType as;
    switch (in.type) {
        case InputType::TouchBegin:
            // Only one finger plays the mouse, and not while the mouse itself is pressed.
            if (!touchAsMouse || mouseAsTouch || mouseFinger_ || buttonDown_) return;
            mouseFinger_ = in.code;
            as = InputType::PointerDown;
            break;
        case InputType::TouchMove:
            if (mouseFinger_ != in.code) return;
            as = InputType::PointerMove;
            break;
        case InputType::TouchEnd:
            if (mouseFinger_ != in.code) return;
            mouseFinger_.reset();
            as = InputType::PointerUp;
            break;
        default:
            return;
    }
    dispatchMirrored({as, 0, in.x, in.y});
}

}  // namespace rt
