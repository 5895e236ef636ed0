#pragma once
// Stereo pan from a horizontal window position: 0 is hard left, 300 the middle, 600 hard right.
// The value is not limited; the audio layer clamps it to ±1.

struct SoundSetting {
    double volume = 1;
    double pan = 0;
};

class SoundManager {
public:
    static SoundSetting getPan(double x);
};
