#pragma once
// A development aid: random input for a whole run (keys held and released, clicks, pointer moves,
// touches with moves, focus lost and regained), made from one seed so that a run that breaks can
// be played again. Fed to the game like any input script (--monkey SEED).
#include <cstdint>

#include "app/InputScript.h"

namespace app {

class Monkey {
public:
    // Input for frames 0..frames-1; the same seed always gives the same script.
    static InputScript make(std::uint64_t seed, long long frames);
};

}  // namespace app
