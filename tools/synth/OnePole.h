#pragma once

namespace synth {

// First-order low-pass; used to darken echo repeats and smooth control signals.
class OnePole {
public:
    explicit OnePole(float cutoffHz);
    float process(float x) {
        y_ += k_ * (x - y_);
        return y_;
    }

private:
    float k_;
    float y_ = 0.0f;
};

}  // namespace synth
