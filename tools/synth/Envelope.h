#pragma once

namespace synth {

// ADSR amplitude envelope. The gate opens at 0 and closes at `gate` seconds; the
// release then falls from whatever level was reached to exactly 0.
class Envelope {
public:
    Envelope(float attack, float decay, float sustain, float release);

    float level(float t, float gate) const;
    // Seconds after which the level is 0 for good.
    float end(float gate) const { return gate + release_; }

private:
    float held(float t) const;

    float attack_;
    float decay_;
    float sustain_;
    float release_;
};

}  // namespace synth
