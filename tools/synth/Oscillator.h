#pragma once
// Oscillator: a phase accumulator with the basic waveforms every recipe is built from.
//
// Owned by whichever voice or recipe renders a sound, one per partial. The phase is kept in double
// precision so that a loop with an exact whole number of cycles ends where it began: the seam of a
// looping hum depends on it. Saw and square are band-limited with polyBLEP corrections, cheap enough
// to run per sample and clean enough that a bass line played high does not alias audibly.
//
// The free function `sine(phase)` reads a table; it is the workhorse of FM voices and is much faster
// than std::sin in both release and sanitizer builds.

#include <array>
#include <cmath>

#include "synth/Buffer.h"

namespace synth {

namespace detail {
inline constexpr int kSineTableSize = 4096;
struct SineTable {
  SineTable();
  std::array<float, kSineTableSize + 1> values;
};
// Built on first use (thread-safe), shared read-only by every thread that renders.
inline const SineTable& sineTable() {
  static const SineTable table;
  return table;
}
}  // namespace detail

// Sine of a phase measured in cycles (1.0 = one full turn); any real phase is accepted.
inline float sine(double phase) {
  const double p = phase - std::floor(phase);
  const double x = p * detail::kSineTableSize;
  const int i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  const float* t = detail::sineTable().values.data();
  return t[i] + (t[i + 1] - t[i]) * f;
}

// The polyBLEP residual that removes the worst aliasing of a step at phase 0.
inline float polyBlep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return static_cast<float>(x + x - x * x - 1.0);
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return static_cast<float>(x * x + x + x + 1.0);
  }
  return 0.0f;
}

class Oscillator {
 public:
  Oscillator() = default;
  explicit Oscillator(double hz, double phase = 0.0) : phase_(phase) { setFrequency(hz); }

  void setFrequency(double hz) { inc_ = hz / kSampleRate; }
  double frequency() const { return inc_ * kSampleRate; }
  double phase() const { return phase_; }

  // Each waveform returns the value at the current phase and then advances by one sample.
  float sine() {
    const float v = synth::sine(phase_);
    advance();
    return v;
  }
  // Phase-modulated sine: `offset` in cycles, as FM voices need.
  float sinePm(double offset) {
    const float v = synth::sine(phase_ + offset);
    advance();
    return v;
  }
  float saw() {
    const float v = static_cast<float>(2.0 * phase_ - 1.0) - polyBlep(phase_, inc_);
    advance();
    return v;
  }
  // Pulse with the given duty cycle in (0, 1).
  float square(double width = 0.5) {
    double p2 = phase_ + (1.0 - width);
    p2 -= std::floor(p2);
    const float v = (phase_ < width ? 1.0f : -1.0f) + polyBlep(phase_, inc_) - polyBlep(p2, inc_);
    advance();
    return v;
  }
  float triangle() {
    const float v = static_cast<float>(phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_);
    advance();
    return v;
  }

 private:
  void advance() {
    phase_ += inc_;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  }

  double phase_ = 0.0;
  double inc_ = 0.0;
};

// Frequency in hertz of a MIDI note number (69 = A4 = 440 Hz).
inline double midiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

}  // namespace synth
