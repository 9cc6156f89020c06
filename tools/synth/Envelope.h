#pragma once
// Envelope: the amplitude (or filter, or pitch) contour of one note, stepped once per sample.
//
// Owned by the voice that renders a note. The attack is a straight ramp (a curved one sounds late);
// decay and release are exponential, as struck and plucked things are. The release aims a little below
// zero and stops at zero, so a note reaches true silence in finite time and leaves no step behind.
// `gateFrames` is how long the key is held: release starts there, or at once if the attack has not
// finished by then.

#include <cstdint>

namespace synth {

class Envelope {
 public:
  // Times in seconds; decay and release are time constants (the level falls by 1/e in that time).
  Envelope(float attack, float decay, float sustain, float release, std::int64_t gateFrames);
  // A struck sound: a short ramp and one exponential fall towards silence, no key to let go of.
  static Envelope percussive(float attack, float decay);

  float next();
  bool finished() const { return stage_ == Stage::Done; }

  // Frames a note held for `gateFrames` needs until its release has fallen silent.
  static std::int64_t framesNeeded(std::int64_t gateFrames, float release);

 private:
  enum class Stage { Attack, Decay, Release, Done };

  Stage stage_ = Stage::Attack;
  float level_ = 0.0f;
  float attackStep_;
  float decayCoef_;
  float sustain_;
  float releaseCoef_;
  std::int64_t gateFrames_;
  std::int64_t frame_ = 0;
};

}  // namespace synth
