#pragma once
// Echo: a tempo-synced ping-pong delay that throws lead notes from side to side.
//
// Owned by the Mixer and fed its mono echo send. Each repeat is a little darker than the last (a
// low-pass in the feedback path), as tape echoes are, so repeats sit behind the dry melody.

#include <cstdint>

#include "synth/DelayLine.h"
#include "synth/OnePole.h"

namespace synth {

struct EchoSettings {
  float seconds = 0.3f;   // time between repeats
  float feedback = 0.4f;  // 0..0.9: how many repeats are heard
  float tone = 3500.0f;   // hertz; low-pass on each repeat
};

class Echo {
 public:
  explicit Echo(const EchoSettings& settings);

  // Adds `wet` times the echoes of `input` onto `left` and `right` (the first repeat on the left).
  void process(const float* input, float* left, float* right, std::int64_t frames, float wet);

 private:
  DelayLine left_;
  DelayLine right_;
  OnePole tone_;
  float feedback_;
};

}  // namespace synth
