#pragma once
// OnePole: the gentlest filter, for smoothing, tilting a tone darker and blocking low rumble.
//
// Six decibels per octave; owned by whoever filters, one per signal path.

#include <cmath>
#include <numbers>

#include "synth/Buffer.h"

namespace synth {

class OnePole {
 public:
  OnePole() = default;
  explicit OnePole(float cutoffHz) { set(cutoffHz); }

  void set(float cutoffHz) {
    a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(kSampleRate));
  }
  float lowpass(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

}  // namespace synth
