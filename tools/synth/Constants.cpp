/*
 * Converts note names to MIDI numbers, and semitones and MIDI numbers to ratios and frequencies,
 * with 12 semitones to a doubling.
 */
#include "synth/Constants.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace synth {

float semitoneRatio(float semitones) { return std::exp2(semitones / 12.0f); }

float midiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

bool parseNoteName(const char* text, int& midi) {
    static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semis = offsets[letter - 'A'];
    const char* p = text + 1;
    while (*p == '#' || *p == 'b') {
        semis += (*p == '#') ? 1 : -1;
        ++p;
    }
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // Exactly one digit must end the name, so "C10" fails, and midi is left untouched.
    if (!std::isdigit(static_cast<unsigned char>(*p)) || p[1] != '\0') return false;
    int octave = (*p - '0') * (negative ? -1 : 1);
    // Octave -1 starts at MIDI 0, hence the + 1: "F#5" gives 6 * 12 + 6 = 78.
    midi = (octave + 1) * 12 + semis;
    return true;
}

}  // namespace synth
