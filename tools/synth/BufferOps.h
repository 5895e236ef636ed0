#pragma once

#include <vector>

namespace synth {

// Adds everything past `loopLength` back onto the start (again and again if the
// tail is longer than the loop) and shortens the buffer to `loopLength`.
void foldLoop(std::vector<float>& buf, long loopLength);

// Largest absolute sample.
float peakOf(const std::vector<float>& buf);

// Scales so that the peak is `target`; silence stays silence.
void scaleTo(std::vector<float>& buf, float factor);

// Raised-cosine fades over the first and last `seconds`.
void fadeIn(std::vector<float>& buf, long from, float seconds);
void fadeOut(std::vector<float>& buf, float seconds);

// Drops the quiet end below `threshold` (keeping `keep` seconds after the last loud sample).
void trimTail(std::vector<float>& buf, float threshold, float keep);

// Feed-forward compressor with a smooth gain; in circular mode the level follower
// runs two turns so the seam sees the same gain on both sides.
void compress(std::vector<float>& left, std::vector<float>& right, float thresholdDb, float ratio, float attack,
              float release, bool circular);

// Soft saturation that keeps |x| < 1.
void softClip(std::vector<float>& buf, float drive);

}  // namespace synth
