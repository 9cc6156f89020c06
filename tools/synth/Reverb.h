#pragma once
// Reverb: a small stereo room (parallel damped combs into series all-passes), the glue of the music.
//
// Owned by the Mixer, which feeds it the mono reverb send of a whole track in one call. The left and
// right channels use slightly different delay lengths, which is all the stereo width the music needs.
// It is linear and time-invariant, so folding its tail back onto a loop's start (see Buffer) gives a
// seamless loop.

#include <cstdint>
#include <vector>

#include "synth/DelayLine.h"
#include "synth/OnePole.h"

namespace synth {

struct ReverbSettings {
  float roomSize = 0.8f;   // 0..1: longer tail as it grows
  float damping = 0.4f;    // 0..1: darker tail as it grows
  float preDelay = 0.02f;  // seconds before the first reflection
  float lowCut = 180.0f;   // hertz; keeps kick and bass out of the tail
};

class Reverb {
 public:
  explicit Reverb(const ReverbSettings& settings);

  // Adds `wet` times the reverberated `input` onto `left` and `right`.
  void process(const float* input, float* left, float* right, std::int64_t frames, float wet);

 private:
  struct Comb {
    DelayLine line;
    float store = 0.0f;
  };
  struct Side {
    std::vector<Comb> combs;
    std::vector<DelayLine> allpasses;
  };

  float runSide(Side& side, float x);

  DelayLine preDelay_;
  OnePole lowCut_;
  Side left_;
  Side right_;
  float feedback_;
  float damp_;
};

}  // namespace synth
