#pragma once

#include "synth/Score.h"

#include <stdexcept>
#include <string>

namespace synth {

// Thrown for a malformed score; the message names the file, the line number and
// the offending line.
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the score text format (see docs/audio.md):
//   tempo 132            beats 4            steps 4          swing 0.1
//   voice lead wave=square duty=0.25 gain=0.3 pan=-0.2 echo=3,0.3,0.2
//   drum kick kind=kick decay=0.3
//   pattern hook ... end      (notes: C5:2 [C4 E4 G4]:8 r:4 -:2 |)
//   beat groove ... end       (lanes: kick x...x...)
//   track lead = hook*2 hook+5 .*2
class ScoreParser {
public:
    static Score parse(const std::string& text, const std::string& source);
    static Score load(const std::string& path);
};

}  // namespace synth
