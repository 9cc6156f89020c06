/*
 * Steps a note's level one sample per call through a four-stage state machine. The gate check runs
 * before the stage switch, so release can interrupt attack or decay and falls from whatever level
 * was reached. Decay has no exit of its own: only the gate ends it.
 */
#include "synth/Envelope.h"

#include <cmath>
#include <limits>

#include "synth/Buffer.h"

namespace synth {
namespace {

constexpr float kReleaseTarget = -0.01f;

float coefficientFor(float timeConstant) {
  // A zero time gives coefficient 0, so the level lands on its target in one step.
  if (timeConstant <= 0.0f) return 0.0f;
  return std::exp(-1.0f / (timeConstant * static_cast<float>(kSampleRate)));
}

}  // namespace

Envelope::Envelope(float attack, float decay, float sustain, float release, std::int64_t gateFrames)
    : attackStep_(attack > 0.0f ? 1.0f / (attack * static_cast<float>(kSampleRate)) : 1.0f),
      decayCoef_(coefficientFor(decay)),
      sustain_(sustain),
      releaseCoef_(coefficientFor(release)),
      gateFrames_(gateFrames) {}

Envelope Envelope::percussive(float attack, float decay) {
  // The gate is out of practical reach, so finished() stays false and the caller must bound the
  // length.
  return Envelope(attack, decay, 0.0f, decay, std::numeric_limits<std::int64_t>::max());
}

float Envelope::next() {
  if (frame_ == gateFrames_ && stage_ != Stage::Done) stage_ = Stage::Release;
  ++frame_;
  switch (stage_) {
    case Stage::Attack:
      level_ += attackStep_;
      if (level_ >= 1.0f) {
        level_ = 1.0f;
        stage_ = Stage::Decay;
      }
      break;
    case Stage::Decay:
      level_ = sustain_ + (level_ - sustain_) * decayCoef_;
      break;
    case Stage::Release:
      level_ = kReleaseTarget + (level_ - kReleaseTarget) * releaseCoef_;
      if (level_ <= 0.0f) {
        level_ = 0.0f;
        stage_ = Stage::Done;
      }
      break;
    case Stage::Done:
      break;
  }
  return level_;
}

std::int64_t Envelope::framesNeeded(std::int64_t gateFrames, float release) {
  // From full level the release crosses zero after release * ln(1 / 0.01 + 1) seconds.
  const double tail = static_cast<double>(release) * std::log(1.0 / 0.01 + 1.0) * kSampleRate;
  // ln(101) is about 4.62, so a 0.1 s release adds roughly 0.46 s.
  return gateFrames + static_cast<std::int64_t>(std::ceil(tail)) + 2;
}

}  // namespace synth
