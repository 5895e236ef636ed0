/*
 * Pins the table from SDL's key symbols to the numbers the game reads. The listed letters take the
 * code of their capital, so SDLK_a gives 65, digits keep their character code, and both Enter keys
 * give 13. Caps Lock has no game code and gives 0.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/KeyMap.h"
#include "runtime/Stage.h"

namespace plat::testing {
namespace {

TEST(KeyMapTest, SdlKeysBecomeTheGamesCodes) {
    const std::pair<SDL_Keycode, int> table[] = {
        {SDLK_a, 65},
        {SDLK_z, 90},
        {SDLK_x, 88},
        {SDLK_s, 83},
        {SDLK_c, 67},
        {SDLK_d, 68},
        {SDLK_m, 77},
        {SDLK_0, 48},
        {SDLK_9, 57},
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_SPACE, 32},
        {SDLK_ESCAPE, 27},
        {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},
        {SDLK_AC_BACK, rt::key::BACK},
        {SDLK_F11, rt::key::F11},
        {SDLK_F1, 112},
        {SDLK_CAPSLOCK, 0},
    };
    for (auto [sdl, game] : table) EXPECT_EQ(KeyMap::gameCode(sdl), game) << SDL_GetKeyName(sdl);
}

}  // namespace
}  // namespace plat::testing
