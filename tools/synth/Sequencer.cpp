/*
 * Turns calls for notes, chords, melodies and drum bars into rendered sounds placed in a mixer.
 * chord and melody go through note, and drums goes through hit; both fetch a cached sound,
 * rendering it on first use, and vary its level and start. All variation comes from the one
 * generator feel_, so the order of calls is part of the result: an extra note changes the
 * variation of everything written after it. finish comes last, once all parts are written.
 */
#include "synth/Sequencer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "synth/Chord.h"
#include "synth/Oscillator.h"

namespace synth {
namespace {

constexpr int kDrumVariants = 3;

}  // namespace

// The cast comes first so that the track length is multiplied in 64 bits. With 5250 frames per
// step, 126 bpm at 44.1 kHz, a bar is 84000 frames.
Sequencer::Sequencer(int framesPerStep, int bars, std::uint32_t seed, double tailSeconds)
    : framesPerStep_(framesPerStep),
      bars_(bars),
      mixer_(static_cast<std::int64_t>(framesPerStep) * kStepsPerBar * bars, secondsToFrames(tailSeconds)),
      feel_(seed) {}

std::int64_t Sequencer::humanised(double step, float maxMilliseconds) {
  return frameAt(step) + static_cast<std::int64_t>(feel_.uniform(0.0f, maxMilliseconds) * 0.001f * kSampleRate);
}

// The gate length is part of the key because the release starts where the gate ends, so a longer
// note is not a padded shorter one. The returned reference stays valid while other notes are
// added, since std::map does not move its elements.
const std::vector<float>& Sequencer::voiceNote(Voice voice, int midi, std::int64_t gateFrames) {
  const auto key = std::make_tuple(static_cast<int>(voice), midi, gateFrames);
  auto it = notes_.find(key);
  if (it == notes_.end()) it = notes_.emplace(key, renderVoice(voice, midiToHz(midi), gateFrames)).first;
  return it->second;
}

const std::vector<float>& Sequencer::drumHit(Drum drum, double hz, int variant) {
  // Pitch is keyed in whole hundredths of a hertz, so 110.0 becomes 11000 and no floating-point
  // values are compared.
  const auto key = std::make_tuple(static_cast<int>(drum), static_cast<std::int64_t>(hz * 100.0), variant);
  auto it = hits_.find(key);
  if (it == hits_.end()) it = hits_.emplace(key, renderDrum(drum, hz, variant)).first;
  return it->second;
}

void Sequencer::note(Voice voice, const Strip& strip, int midi, double step, double length, float velocity) {
  const auto gate = static_cast<std::int64_t>(length * framesPerStep_);
  // Variation can lower the level by up to a tenth but does not raise it above the requested
  // velocity.
  const float v = velocity * feel_.uniform(0.9f, 1.0f);
  mixer_.add(voiceNote(voice, midi, gate), humanised(step, 4.0f), strip, v);
}

void Sequencer::chord(Voice voice, const Strip& strip, const std::vector<int>& midis, double step, double length,
                      float velocity) {
  // Each note draws its own level and lateness, so a chord is spread over up to 4 ms.
  for (const int midi : midis) note(voice, strip, midi, step, length, velocity);
}

void Sequencer::melody(Voice voice, const Strip& strip, std::string_view line, double startStep, float velocity,
                       int transpose) {
  // Steps since the start of the line, without startStep, so bar lines are checked against the
  // line's own beginning.
  double at = 0.0;
  std::string_view rest = line;
  while (!rest.empty()) {
    if (rest.front() == ' ') {
      rest.remove_prefix(1);
      continue;
    }
    // A bar line is a token of its own, with or without spaces round it.
    const auto end = rest.front() == '|' ? 1 : rest.find_first_of(" |");
    const std::string_view token = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (token == "|") {
      // The comparison is exact: "e4:6 g4:10 |" reaches 16 and passes, while 6 + 8 throws. Lengths
      // such as 0.5 or 1.5 add up without rounding; decimal thirds would not.
      if (std::fmod(at, kStepsPerBar) != 0.0) {
        throw std::invalid_argument("bar line at step " + std::to_string(at) + " in melody '" + std::string(line) +
                                    "'");
      }
      continue;
    }
    const auto colon = token.find(':');
    if (colon == std::string_view::npos || colon + 1 >= token.size()) {
      throw std::invalid_argument("bad melody token '" + std::string(token) + "'");
    }
    const std::string_view pitch = token.substr(0, colon);
    const double length = std::stod(std::string(token.substr(colon + 1)));
    if (length <= 0.0) throw std::invalid_argument("bad note length in '" + std::string(token) + "'");
    if (pitch != "r") note(voice, strip, noteNumber(pitch) + transpose, startStep + at, length, velocity);
    at += length;
  }
}

void Sequencer::hit(Drum drum, const Strip& strip, double step, float velocity, double hz) {
  int& variant = nextVariant_[static_cast<int>(drum)];
  // Adds 1 or 2 modulo 3 to the variant last used, so the same one does not sound twice running:
  // after 1 comes 2 or 0.
  variant = (variant + 1 + feel_.below(kDrumVariants - 1)) % kDrumVariants;
  const float v = velocity * feel_.uniform(0.88f, 1.0f);
  mixer_.add(drumHit(drum, hz, variant), humanised(step, 2.5f), strip, v);
}

void Sequencer::drums(Drum drum, const Strip& strip, std::string_view pattern, int bar, float velocity, double hz) {
  if (pattern.size() != kStepsPerBar) {
    throw std::invalid_argument("drum pattern '" + std::string(pattern) + "' is not 16 steps");
  }
  // Bars count from zero, so step 4 of bar 2 is step 36 of the track.
  const double base = static_cast<double>(bar) * kStepsPerBar;
  for (int i = 0; i < kStepsPerBar; ++i) {
    const char c = pattern[static_cast<std::size_t>(i)];
    switch (c) {
      case 'X':
        hit(drum, strip, base + i, velocity, hz);
        break;
      case 'x':
        hit(drum, strip, base + i, velocity * 0.75f, hz);
        break;
      case 'o':
        hit(drum, strip, base + i, velocity * 0.4f, hz);
        break;
      case 'r':
        hit(drum, strip, base + i, velocity * 0.6f, hz);
        // The second stroke falls half a step later and a little softer.
        hit(drum, strip, base + i + 0.5, velocity * 0.5f, hz);
        break;
      case '.':
        break;
      default:
        throw std::invalid_argument("bad drum step '" + std::string(1, c) + "' in '" + std::string(pattern) + "'");
    }
  }
}

Buffer Sequencer::finish(float peakDb) {
  Buffer out = mixer_.finish();
  // The offset goes first, because removing it shifts the peak that normalise has to bring to
  // peakDb.
  out.removeDc();
  out.normalise(peakDb);
  return out;
}

}  // namespace synth
