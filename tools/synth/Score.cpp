/*
 * Answers questions about a score: it is as long as its longest track, and voices are found by
 * exact name.
 */
#include "synth/Score.h"

#include <algorithm>

namespace synth {

int Score::bars() const {
    int n = 0;
    for (const Track& t : tracks) n = std::max(n, t.bars);
    return n;
}

const Voice* Score::voice(const std::string& name) const {
    for (const Voice& v : voices)
        if (v.name == name) return &v;
    return nullptr;
}

}  // namespace synth
