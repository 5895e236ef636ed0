/*
 * Translates SDL key codes into the numeric key codes the game works with. Runs of consecutive
 * keys are handled by arithmetic, the rest one by one in a switch, and a key found in neither
 * gives 0.
 */
#include "platform/sdl/KeyMap.h"

#include <SDL.h>

#include "runtime/Stage.h"

namespace plat {

int KeyMap::gameCode(std::int32_t k) {
    // SDL's letter codes are those of the lower-case characters, while the game's are the
    // upper-case ones: c gives 65 + 2 = 67.
    if (k >= SDLK_a && k <= SDLK_z) return 65 + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return 48 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    // Keypad 0 follows 9 in SDL's numbering, so it is not part of this run and has its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_LEFT:
            return rt::key::LEFT;
        case SDLK_UP:
            return rt::key::UP;
        case SDLK_RIGHT:
            return rt::key::RIGHT;
        case SDLK_DOWN:
            return rt::key::DOWN;
        case SDLK_SPACE:
            return rt::key::SPACE;
        case SDLK_ESCAPE:
            return rt::key::ESCAPE;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return rt::key::ENTER;
        case SDLK_BACKSPACE:
            return rt::key::BACKSPACE;
        case SDLK_TAB:
            return 9;
        // Left and right modifiers share one code, so the game can't tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_PAUSE:
            return 19;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_DELETE:
            return 46;
        case SDLK_KP_0:
            return 96;
        case SDLK_AC_BACK:
            return rt::key::BACK;
        default:
            return 0;
    }
}

}  // namespace plat
