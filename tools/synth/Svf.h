#pragma once
// Svf: a state-variable filter giving low-, band- and high-pass outputs at once.
//
// The zero-delay-feedback form stays stable while its cutoff moves every sample, which the sweeps of
// explosions, zaps and filter envelopes need. Owned by the voice or recipe that filters; `set` may be
// called as often as wanted (it costs one tan), the state is kept across calls.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Buffer.h"

namespace synth {

class Svf {
 public:
  struct Out {
    float low;
    float band;
    float high;
  };

  Svf() { set(1000.0f, 0.707f); }
  Svf(float cutoffHz, float q) { set(cutoffHz, q); }

  // `q` of 0.5 is gentle, 0.707 flat, above 2 resonant.
  void set(float cutoffHz, float q) {
    const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * static_cast<float>(kSampleRate));
    const float g = std::tan(std::numbers::pi_v<float> * fc / static_cast<float>(kSampleRate));
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  Out process(float v0) {
    const float v3 = v0 - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, v0 - k_ * v1 - v2};
  }
  float lowpass(float x) { return process(x).low; }
  float bandpass(float x) { return process(x).band; }
  float highpass(float x) { return process(x).high; }

 private:
  float k_ = 1.0f;
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

}  // namespace synth
