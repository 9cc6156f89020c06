#pragma once
// Chord: a chord symbol turned into pitches, plus the note names the music recipes are written in.
//
// Music recipes write harmony the way a musician reads it ("Bbmaj7", "C/E", "B7sus4") and let the
// Chord pick voicings: every chord tone is placed in the octave nearest a centre pitch, which keeps
// the voices moving by small steps from chord to chord without anyone spelling out inversions.
// A malformed symbol or note name is a mistake in a recipe; it throws std::invalid_argument naming
// the offending text, and the generator stops with that message.

#include <string>
#include <string_view>
#include <vector>

namespace synth {

// MIDI number of a note name: letter, optional '#' or 'b', octave ("c4" = 60, "f#3", "bb4").
int noteNumber(std::string_view name);

class Chord {
 public:
  // One chord of a chart, with its position in sixteenth-note steps.
  struct Slot;

  static Chord parse(std::string_view symbol);
  // A chart: bars separated by '|', each bar's chords sharing it equally ("F | Csus4 C | ...").
  static std::vector<Slot> chart(std::string_view text, int stepsPerBar = 16);

  // Each chord tone once, in the octave closest to `centre` (a MIDI number), ascending.
  std::vector<int> voicing(int centre) const;
  // The bass note (the root, or the note after '/'), in [low, low + 12).
  int bass(int low) const;
  // Chord tones ascending from the lowest one at or above `low`, `count` of them, repeating up the
  // octaves: the raw material of arpeggios.
  std::vector<int> ascending(int low, int count) const;

  const std::vector<int>& pitchClasses() const { return pitchClasses_; }

 private:
  std::vector<int> pitchClasses_;  // root first
  int bass_ = 0;
};

struct Chord::Slot {
  double step;
  double length;
  Chord chord;
};

}  // namespace synth
