#pragma once
// Sequencer: the score of one music track, placed on a grid of sixteenth notes.
//
// A music recipe creates one Sequencer with its tempo (as frames per sixteenth, a whole number so the
// grid never drifts) and length in bars, then writes the parts: notes, melody lines in a small text
// notation, drum patterns. Each note is rendered once per pitch and length and reused from a cache,
// so a bass ostinato costs little more than its first bar. `finish` mixes, runs the effects, folds
// the tail onto the start (the track loops) and normalises.
//
// Small deterministic timing and level variations (seeded) keep repeated notes from sounding
// mechanical. Recipe mistakes (a melody bar that does not add up, a bad note name) throw
// std::invalid_argument with the offending text.

#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "synth/Buffer.h"
#include "synth/Mixer.h"
#include "synth/Noise.h"
#include "synth/Voices.h"

namespace synth {

class Sequencer {
 public:
  static constexpr int kStepsPerBar = 16;

  Sequencer(int framesPerStep, int bars, std::uint32_t seed, double tailSeconds = 8.0);

  int bars() const { return bars_; }
  std::int64_t frameAt(double step) const { return static_cast<std::int64_t>(step * framesPerStep_ + 0.5); }
  Mixer& mixer() { return mixer_; }

  // One note: MIDI number, start and length in steps, velocity 0..1.
  void note(Voice voice, const Strip& strip, int midi, double step, double length, float velocity);
  // Several notes struck together (a chord), each the same length.
  void chord(Voice voice, const Strip& strip, const std::vector<int>& midis, double step, double length,
             float velocity);
  // A melody line from `startStep`: tokens "e4:6" (note, length in steps) and "r:2" (rest); '|' marks
  // a bar line and must fall on one. Notes can be transposed by whole semitones.
  void melody(Voice voice, const Strip& strip, std::string_view line, double startStep, float velocity,
              int transpose = 0);
  // One bar of drums: 16 characters, 'X' accent, 'x' normal, 'o' ghost, '.' silence, 'r' a roll of
  // two thirty-second notes.
  void drums(Drum drum, const Strip& strip, std::string_view pattern, int bar, float velocity, double hz = 0.0);
  void hit(Drum drum, const Strip& strip, double step, float velocity, double hz = 0.0);

  Buffer finish(float peakDb);

 private:
  const std::vector<float>& voiceNote(Voice voice, int midi, std::int64_t gateFrames);
  const std::vector<float>& drumHit(Drum drum, double hz, int variant);
  // Start frame with a little deterministic lateness (never early, so nothing lands before frame 0).
  std::int64_t humanised(double step, float maxMilliseconds);

  int framesPerStep_;
  int bars_;
  Mixer mixer_;
  Noise feel_;
  std::map<std::tuple<int, int, std::int64_t>, std::vector<float>> notes_;
  std::map<std::tuple<int, std::int64_t, int>, std::vector<float>> hits_;
  std::map<int, int> nextVariant_;
};

}  // namespace synth
