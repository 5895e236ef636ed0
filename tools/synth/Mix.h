#pragma once

#include <string>
#include <vector>

namespace synth {

// How loud each sound sits as the player hears it: at the volume the game plays it,
// a mono effect coming out of both speakers. The build renders every asset to these
// levels and stops when one cannot be placed in its window.
namespace mix {

// Every music track, integrated loudness at its game volume. Desert's music plays at
// 0.1, so its file sits 20 dB above this and sets the ceiling for all the others.
inline constexpr double MUSIC_LUFS = -28.0;
// Each track within this of the target, so any two are within twice this of each other.
inline constexpr double MUSIC_WINDOW_LU = 1.0;

// Effects by their loudest 400 ms (momentary maximum) above the music's level.
struct Tier {
    const char* name;
    double lowLu, highLu;
};
inline constexpr Tier TIERS[] = {
    {"soft", -4.0, 8.0},  // steps, blips, ambience: about level with the music
    {"normal", 8.0, 16.0},  // pickups, hits, voices, weapons
    {"loud", 16.0, 22.0},  // explosions, bursts, the hero's death
};
const Tier* tier(const std::string& name);

// The effect's loudest 400 ms as heard at `volume`, in LUFS.
double effectLoudness(const std::vector<float>& mono, double volume);
// The loop's integrated loudness as heard at `volume`, in LUFS.
double musicLoudness(const std::vector<std::vector<float>>& loop, double volume);

// Empty when the rendered effect sits in its tier's window, else what is wrong.
std::string checkEffect(const std::vector<float>& mono, const std::string& tierName, double volume);
// Empty when the music loop sits in the music window, else what is wrong.
std::string checkMusic(const std::vector<std::vector<float>>& loop, double volume);

}  // namespace mix
}  // namespace synth
