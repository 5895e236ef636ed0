#pragma once

#include "synth/ToneParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// One sound effect: layers of notes (a single tone, a sequence, or a random
// scatter of short events), an optional echo, and the finishing: silent lead-in,
// fades, peak level. Read from a small JSON file.
class SoundPatch {
public:
    struct Event {
        float start;  // seconds
        float gate;
        std::vector<float> hz;
        float velocity;
    };
    struct Layer {
        ToneParams tone;
        std::vector<Event> events;
        std::uint32_t seed = 1;
    };

    // Throws std::runtime_error with "<source>: <what is wrong>".
    static SoundPatch parse(const std::string& jsonText, const std::string& source);
    static SoundPatch load(const std::string& path);

    // Mono samples at the synth's rate.
    std::vector<float> render() const;

    bool loop() const { return loop_; }
    // How loud it sits (a tier of synth/Mix.h) and the volume the game plays it at.
    const std::string& tier() const { return tier_; }
    float volume() const { return volume_; }

private:
    std::vector<Layer> layers_;
    float peak_ = 0.7f;
    std::string tier_;
    float volume_ = 1.0f;
    float leadIn_ = 0.0f;
    bool loop_ = false;
    float length_ = 0.0f;
    float crossfade_ = 0.25f;
    float fadeOut_ = 0.01f;
    float echoDelay_ = 0.0f;
    float echoFeedback_ = 0.0f;
    float echoMix_ = 0.0f;
    float echoDamping_ = 5000.0f;
};

}  // namespace synth
