#pragma once
// A world object whose class is not built yet: it shows frame 1 of its real sheet with the right
// cell size and has a body box, and otherwise does nothing of its kind.
#include <utility>

#include "game/standin/StandInLook.h"
#include "runtime/Runtime.h"

template <class Base>
class StandIn : public Base {
public:
    template <class... Args>
    StandIn(const StandInLook& look, BodyKind kind, Args&&... args) : Base(std::forward<Args>(args)...), kind_(kind) {
        if (look.sheet[0] != '\0') {
            this->tileSheet = rt::Runtime::get().assets().bitmap(look.sheet);
            this->gridWidth = look.cellW;
            this->gridHeight = look.cellH;
            this->align = look.centered ? GameSprite::ALIGN_CC : GameSprite::ALIGN_TC;
            this->drawObject();
        } else {
            // No sheet: a plain disc with a box, so that it can still be seen and touched.
            this->graphics.beginFill(0xFFCC33);
            this->graphics.drawCircle(0, -look.h / 2, look.w / 2);
            this->graphics.endFill();
            setBox(look.w, look.h, look.centered);
        }
        this->w = look.w;
        this->h = look.h;
        this->lSide = -look.w / 2;
        this->rSide = look.w / 2;
        this->tSide = look.centered ? -look.h / 2 : -look.h;
        this->bSide = look.centered ? look.h / 2 : 0;
    }
    BodyKind bodyKind() const override { return kind_; }

    // Replaces the hit box by a w x h box, centred or standing on the origin.
    void setBox(double bw, double bh, bool centered) {
        this->removePart(this->inner.get());
        this->inner = std::make_shared<rt::Shape>();
        this->inner->graphics.beginFill(0xFF0000);
        this->inner->graphics.drawRect(-bw / 2, centered ? -bh / 2 : -bh, bw, bh);
        this->inner->graphics.endFill();
        this->inner->visible = false;
        this->addPart(this->inner);
    }

private:
    BodyKind kind_;
};
