/*
 * Turns note and chord text into numbers. Spellings are first reduced to pitch classes 0..11 with
 * C as 0; `parse` keeps those of a chord plus a separate bass, and `voicing`, `bass` and
 * `ascending` later place them in a register the caller picks. `chart` runs `parse` on each symbol
 * of a progression and adds its start and length in steps. Text that cannot be read throws
 * `std::invalid_argument`.
 */
#include "synth/Chord.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace synth {
namespace {

int letterPitchClass(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'c':
      return 0;
    case 'd':
      return 2;
    case 'e':
      return 4;
    case 'f':
      return 5;
    case 'g':
      return 7;
    case 'a':
      return 9;
    case 'b':
      return 11;
    default:
      return -1;
  }
}

// Reads a letter and its accidentals from the front of `text`; -1 if there is no letter.
int takePitchClass(std::string_view& text) {
  if (text.empty()) return -1;
  int pc = letterPitchClass(text[0]);
  if (pc < 0) return -1;
  text.remove_prefix(1);
  // Accidentals stack, and the letter is already consumed, so "Bb" reads as 11 - 1 = 10.
  while (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    pc += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  // `%` keeps the sign in C++, so Cb, at -1, needs the added 12 to become 11.
  return (pc % 12 + 12) % 12;
}

struct Quality {
  std::string_view name;
  std::vector<int> intervals;
};

const std::vector<Quality>& qualities() {
  // Longest names first, so "maj7" is not read as "m" + "aj7".
  static const std::vector<Quality> list = {
      {"maj7", {0, 4, 7, 11}}, {"m7b5", {0, 3, 6, 10}},   {"7sus4", {0, 5, 7, 10}}, {"madd9", {0, 3, 7, 14}},
      {"add9", {0, 4, 7, 14}}, {"sus4", {0, 5, 7}},       {"sus2", {0, 2, 7}},      {"dim", {0, 3, 6}},
      {"m7", {0, 3, 7, 10}},   {"m9", {0, 3, 7, 10, 14}}, {"m6", {0, 3, 7, 9}},     {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},    {"9", {0, 4, 7, 10, 14}},  {"6", {0, 4, 7, 9}},      {"", {0, 4, 7}},
  };
  return list;
}

}  // namespace

int noteNumber(std::string_view name) {
  std::string_view rest = name;
  const int pc = takePitchClass(rest);
  // Octave digits; "b" alone after a letter was taken as a flat, so "b4" reads letter b, octave 4.
  if (pc < 0 || rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0])) || rest.size() > 1) {
    throw std::invalid_argument("bad note name '" + std::string(name) + "'");
  }
  const int octave = rest[0] - '0';
  // Undo the octave wrap of B# and Cb: the letter decides the octave, as musicians write it.
  const int letter = letterPitchClass(name[0]);
  int midi = 12 * (octave + 1) + letter;
  // Brings the accidental's shift into -6..5: Cb4 starts at 60 and gets -1, giving 59, while B#3
  // starts at 59 and gets +1, giving 60.
  midi += ((pc - letter) % 12 + 18) % 12 - 6;
  return midi;
}

Chord Chord::parse(std::string_view symbol) {
  std::string_view rest = symbol;
  const int root = takePitchClass(rest);
  // `takePitchClass` also accepts lower case, so the capital is checked here. The root test comes
  // first because an empty symbol has no first character to read.
  if (root < 0 || !std::isupper(static_cast<unsigned char>(symbol[0]))) {
    throw std::invalid_argument("bad chord root in '" + std::string(symbol) + "'");
  }
  std::string_view slash;
  if (const auto at = rest.find('/'); at != std::string_view::npos) {
    slash = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  const auto& list = qualities();
  // The whole suffix has to equal a table name; no suffix matches "", the major triad.
  const auto quality = std::find_if(list.begin(), list.end(), [&](const Quality& q) { return q.name == rest; });
  if (quality == list.end()) throw std::invalid_argument("unknown chord quality in '" + std::string(symbol) + "'");

  Chord chord;
  // "Am7/G" has root 9 and stores 9, 0, 4, 7, in interval order rather than by pitch; its bass
  // becomes 7.
  for (const int interval : quality->intervals) chord.pitchClasses_.push_back((root + interval) % 12);
  chord.bass_ = root;
  if (!slash.empty()) {
    const int bass = takePitchClass(slash);
    if (bass < 0 || !slash.empty()) throw std::invalid_argument("bad bass note in '" + std::string(symbol) + "'");
    chord.bass_ = bass;
  }
  return chord;
}

std::vector<Chord::Slot> Chord::chart(std::string_view text, int stepsPerBar) {
  std::vector<Slot> slots;
  int bar = 0;
  while (true) {
    const auto end = text.find('|');
    std::string_view barText = text.substr(0, end);
    std::vector<std::string_view> symbols;
    while (true) {
      while (!barText.empty() && barText.front() == ' ') barText.remove_prefix(1);
      if (barText.empty()) break;
      const auto space = barText.find(' ');
      symbols.push_back(barText.substr(0, space));
      barText = space == std::string_view::npos ? std::string_view() : barText.substr(space);
    }
    // A leading, trailing or doubled bar line also ends up here.
    if (symbols.empty()) throw std::invalid_argument("empty bar " + std::to_string(bar + 1) + " in chord chart");
    // With 16 steps, "C G | Am" gives starts 0, 8, 16 and lengths 8, 8, 16; three chords in a bar
    // would get 5.33 each, hence the double.
    const double length = static_cast<double>(stepsPerBar) / static_cast<double>(symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      slots.push_back({bar * stepsPerBar + static_cast<double>(i) * length, length, parse(symbols[i])});
    }
    ++bar;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return slots;
}

std::vector<int> Chord::voicing(int centre) const {
  std::vector<int> notes;
  for (const int pc : pitchClasses_) {
    // The octave of `pc` nearest the centre; ties go downwards, which keeps voicings warm.
    int note = centre - ((centre - pc) % 12 + 12) % 12;
    // Notes end up in centre - 6..centre + 5. Around 60, pitch class 4 first lands on 52 and moves
    // up to 64, while 7 stays at 55.
    if (centre - note > 6) note += 12;
    notes.push_back(note);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// The lowest matching note at or above `low`: bass 0 with low 40 gives 48.
int Chord::bass(int low) const { return low + ((bass_ - low) % 12 + 12) % 12; }

std::vector<int> Chord::ascending(int low, int count) const {
  std::vector<int> notes;
  // Stops only if `pitchClasses_` has an entry to match, which `parse` ensures. C major from 60
  // with count 4 gives 60, 64, 67, 72.
  for (int note = low; static_cast<int>(notes.size()) < count; ++note) {
    if (std::find(pitchClasses_.begin(), pitchClasses_.end(), note % 12) != pitchClasses_.end()) notes.push_back(note);
  }
  return notes;
}

}  // namespace synth
