#pragma once
// Reverb: a small stereo room (parallel damped combs into series all-passes), the glue of the music.
//
// Owned by the Mixer, which feeds it the mono reverb send of a whole track in one call; a few
// one-shot effects use one too. The left and right channels use slightly different delay lengths,
// which is all the stereo width the music needs. It is linear and time-invariant, so folding its
// tail back onto a loop's start (see Buffer) gives a seamless loop.
//
// The whole signal is run through one delay line at a time rather than all lines once per sample:
// the same arithmetic, but tight loops over plain arrays, which keeps the sanitizer build quick.

#include <cstdint>
#include <vector>

namespace synth {

struct ReverbSettings {
  float roomSize = 0.8f;   // 0..1: longer tail as it grows
  float damping = 0.4f;    // 0..1: darker tail as it grows
  float preDelay = 0.02f;  // seconds before the first reflection
  float lowCut = 180.0f;   // hertz; keeps kick and bass out of the tail
};

class Reverb {
 public:
  explicit Reverb(const ReverbSettings& settings) : settings_(settings) {}

  // Adds `wet` times the reverberated `input` onto `left` and `right`.
  void process(const float* input, float* left, float* right, std::int64_t frames, float wet) const;

 private:
  void runSide(const std::vector<float>& input, float* out, int spread, float wet) const;

  ReverbSettings settings_;
};

}  // namespace synth
