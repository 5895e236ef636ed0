#pragma once
// SDL key codes to the key codes the game uses (letters 65-90, digits 48-57, arrows 37-40, ...).
#include <cstdint>

namespace plat {

class KeyMap {
public:
    // 0 for keys the game has no code for.
    static int gameCode(std::int32_t sdlKeycode);
};

}  // namespace plat
