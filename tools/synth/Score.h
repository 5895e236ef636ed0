#pragma once

#include "synth/ToneParams.h"

#include <map>
#include <string>
#include <vector>

namespace synth {

// A drum sound: one of the built-in kinds with a few knobs.
struct DrumParams {
    std::string kind = "kick";  // kick snare hat openhat clap tom doum tek cowbell shaker rim crash
    float pitch = 0.0f;  // Hz; 0 takes the kind's own
    float decay = 0.0f;  // seconds; 0 takes the kind's own
    float tone = 0.5f;  // brightness, 0 to 1
};

struct Voice {
    std::string name;
    bool drum = false;
    ToneParams tone;
    DrumParams drumParams;
    float pan = 0.0f;  // -1 left .. +1 right
    float gate = 0.9f;  // share of the written length before the release starts
    int transpose = 0;  // semitones
    float echoSteps = 0.0f;  // echo delay in grid steps; 0 = no echo
    float echoFeedback = 0.3f;
    float echoMix = 0.0f;
};

// One note (or chord, or drum hit) inside a pattern, on the step grid.
struct NoteEvent {
    int step = 0;
    int length = 1;
    std::vector<int> midi;  // empty for a drum hit
    std::string drum;  // drum voice name for beats
    float velocity = 0.8f;
};

struct Pattern {
    std::string name;
    bool beat = false;
    int bars = 0;
    std::vector<NoteEvent> notes;
};

struct Placement {
    int pattern = -1;  // index into patterns; -1 is an empty bar
    int bar = 0;
    int transpose = 0;
};

struct Track {
    std::string name;
    std::string voice;
    std::vector<Placement> items;
    int bars = 0;
};

struct Score {
    std::string title;
    std::string key;
    float tempo = 120.0f;
    int beats = 4;  // beats per bar
    int steps = 4;  // grid steps per beat
    float swing = 0.0f;  // share of a step by which every second step is late
    float headMs = 0.0f;  // loop end copied before the start, for a game that starts the track this far in
    float peak = 0.97f;  // the highest the master may reach once it is at its loudness
    float volume = 1.0f;  // the volume the game plays the track at
    float compressDb = 0.0f;  // 0 = no compression
    float compressRatio = 1.0f;
    float drive = 0.0f;
    std::vector<Voice> voices;
    std::vector<Pattern> patterns;
    std::vector<Track> tracks;

    int stepsPerBar() const { return beats * steps; }
    int bars() const;
    const Voice* voice(const std::string& name) const;
};

}  // namespace synth
