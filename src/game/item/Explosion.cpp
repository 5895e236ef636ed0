/*
 * Places a blast at the given object's position and dispatches a removal request when it has
 * finished.
 */
#include "game/item/Explosion.h"

namespace game {

Explosion::Explosion(const rt::DisplayObject* at) : explosions::Explosion(true) {
    name = "Explosion";
    if (at) {
        x = at->x;
        y = at->y;
    }
}

void Explosion::finished() {
    sound = false;
    dispatch(REMOVE_EXPLOSION, true);
}

}  // namespace game
