/*
 * Starts one delay when the effect itself is added and then takes it out by one of three routes:
 * an event if it is damaging, whatever body says, else the level's removal of other items or of
 * temporary ones.
 */
#include "game/standin/StandInEffect.h"

#include "game/World.h"
#include "kit/Delayer.h"

namespace {
const char kEffect = 0;
const void* const EFFECT = &kEffect;
}  // namespace

StandInEffect::StandInEffect(const StandInLook& look, World* level, bool damaging, bool body)
    : StandIn<Mass>(look, BodyKind::Other, level) {
    g = body ? 300 : 0;
    on(rt::ev::ADDED, EFFECT, [this, damaging, body](rt::Event& e) {
        if (e.target != this) return;
        off(rt::ev::ADDED, EFFECT);
        std::weak_ptr<rt::DisplayObject> self = weak_from_this();
        Delayer::delay(SHOWN_FOR, [self, this, damaging, body] {
            if (!self.lock() || !parent()) return;
            if (damaging) {
                dispatch(REMOVE_EXPLOSION, true);
            } else if (main) {
                if (body)
                    main->removeOtherItem(this);
                else
                    main->removeTempItems(this);
            }
            // The route above may already have detached it, so the parent is checked again.
            if (parent()) parent()->removeChild(this);
        });
    });
}
