// The music recipes: one function per track, each a score written against a Sequencer.
//
// Every track is a whole number of bars, loops back to its first bar (the last chord leads into the
// first) and is at least a minute long. Harmony is written as chord charts; melodies in the
// Sequencer's note notation; accompaniment as one-bar patterns played against the chart:
//
//   R  the chord's bass note      O  an octave above it      F  the chord's fifth above the bass
//   0-9  the n-th chord tone upwards from the pattern's lowest note
//   -  hold the previous note     .  rest
//
// Tracks: a calm theme for menus and the map, and two battle themes of different colours.

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "synth/Chord.h"
#include "synth/Recipes.h"
#include "synth/Sequencer.h"

namespace synth::recipe {
namespace {

using Chart = std::vector<Chord::Slot>;
constexpr int kBar = Sequencer::kStepsPerBar;

const Chord& chordAt(const Chart& chart, double step) {
  for (const Chord::Slot& slot : chart) {
    if (step >= slot.step && step < slot.step + slot.length) return slot.chord;
  }
  throw std::invalid_argument("no chord at step " + std::to_string(step));
}

// One bar of a pattern (see the file comment) against the chart.
void phrase(Sequencer& seq, Voice voice, const Strip& strip, const Chart& chart, int bar, std::string_view pattern,
            int low, float velocity) {
  if (pattern.size() != kBar) throw std::invalid_argument("pattern '" + std::string(pattern) + "' is not 16 steps");
  for (int i = 0; i < kBar; ++i) {
    const char c = pattern[static_cast<std::size_t>(i)];
    if (c == '-' || c == '.') continue;
    int length = 1;
    while (i + length < kBar && pattern[static_cast<std::size_t>(i + length)] == '-') ++length;
    const double step = bar * kBar + i;
    const Chord& chord = chordAt(chart, step);
    int midi;
    if (c == 'R') {
      midi = chord.bass(low);
    } else if (c == 'O') {
      midi = chord.bass(low) + 12;
    } else if (c == 'F') {
      // The chord's fifth (not the bass note's: C/E still wants a G), just above the bass.
      const int bass = chord.bass(low);
      const int fifth = chord.pitchClasses()[2];
      midi = bass + ((fifth - bass) % 12 + 12) % 12;
      if (midi == bass) midi += 12;
    } else if (c >= '0' && c <= '9') {
      midi = chord.ascending(low, 10)[static_cast<std::size_t>(c - '0')];
    } else {
      throw std::invalid_argument("bad pattern step '" + std::string(1, c) + "' in '" + std::string(pattern) + "'");
    }
    const float accent = i % 4 == 0 ? 1.0f : 0.85f;
    seq.note(voice, strip, midi, step, length, velocity * accent);
  }
}

void phrases(Sequencer& seq, Voice voice, const Strip& strip, const Chart& chart, int fromBar, int toBar,
             std::string_view pattern, int low, float velocity) {
  for (int bar = fromBar; bar < toBar; ++bar) phrase(seq, voice, strip, chart, bar, pattern, low, velocity);
}

// Sustained chords: every slot of the chart between two bars, voiced around `centre`.
void pads(Sequencer& seq, Voice voice, const Strip& strip, const Chart& chart, int fromBar, int toBar, int centre,
          float velocity) {
  for (const Chord::Slot& slot : chart) {
    if (slot.step < fromBar * kBar || slot.step >= toBar * kBar) continue;
    seq.chord(voice, strip, slot.chord.voicing(centre), slot.step, slot.length, velocity);
  }
}

void drumBars(Sequencer& seq, Drum drum, const Strip& strip, int fromBar, int toBar, std::string_view pattern,
              float velocity, double hz = 0.0) {
  for (int bar = fromBar; bar < toBar; ++bar) seq.drums(drum, strip, pattern, bar, velocity, hz);
}

// A snare roll over the last `steps` sixteenths before `bar`, swelling from soft to loud.
void roll(Sequencer& seq, Drum drum, const Strip& strip, int bar, int steps, float from, float to) {
  const int hits = steps * 2;
  for (int k = 0; k < hits; ++k) {
    const float v = from + (to - from) * static_cast<float>(k) / static_cast<float>(hits - 1);
    seq.hit(drum, strip, bar * kBar - steps + 0.5 * k, v);
  }
}

Chart charted(std::string_view text, int bars) {
  Chart chart = Chord::chart(text);
  if (static_cast<int>(chart.back().step + chart.back().length + 0.5) != bars * kBar) {
    throw std::invalid_argument("chord chart does not fill " + std::to_string(bars) + " bars");
  }
  return chart;
}

}  // namespace

// Calm theme for the main menu and the world map: F major, 90 bpm, 24 bars (64 s).
// A flute tune over a warm pad and electric-piano arpeggios; brushed, unhurried percussion with a
// soft snare ruff at the end of each section, a nod to the game's toy soldiers.
Buffer musicMenu() {
  constexpr int kBars = 24;
  Sequencer seq(7350, kBars, 0xB0A7);  // 7350 frames a sixteenth = 90 bpm
  seq.mixer().setReverb({.roomSize = 0.85f, .damping = 0.5f, .preDelay = 0.025f}, 1.0f);
  seq.mixer().setEcho({.seconds = 0.5f, .feedback = 0.35f, .tone = 3000.0f}, 1.0f);  // dotted eighth

  const Chart chart = charted(
      "Fmaj7 | C/E | Dm7 | Bbmaj7 | Gm7 | C | F | Csus4 C |"
      "Bbmaj7 | C | Am7 | Dm7 | Gm7 | Am7 | Bbmaj7 | Csus4 C7 |"
      "Fmaj7 | C/E | Dm7 | Bbmaj7 | Gm7 | C | F | Csus4 C",
      kBars);

  const Strip pad{.gain = 0.16f, .pan = 0.0f, .reverb = 0.5f};
  const Strip piano{.gain = 0.28f, .pan = -0.3f, .reverb = 0.35f, .echo = 0.1f};
  const Strip bass{.gain = 0.45f};
  const Strip flute{.gain = 0.42f, .pan = 0.1f, .reverb = 0.35f, .echo = 0.22f};
  const Strip bell{.gain = 0.16f, .pan = 0.35f, .reverb = 0.5f, .echo = 0.2f};
  const Strip kick{.gain = 0.5f};
  const Strip shaker{.gain = 0.15f, .pan = 0.4f, .reverb = 0.1f};
  const Strip rim{.gain = 0.25f, .pan = -0.15f, .reverb = 0.25f};
  const Strip hat{.gain = 0.12f, .pan = 0.25f, .reverb = 0.1f};
  const Strip snare{.gain = 0.22f, .pan = -0.1f, .reverb = 0.35f};

  const std::string_view themeA =
      "c5:4 a4:2 c5:2 f5:6 e5:2 | d5:4 c5:4 g4:8 | a4:4 c5:2 d5:2 f5:4 e5:2 d5:2 | d5:6 c5:2 a4:8 |"
      "bb4:4 a4:2 g4:2 d5:6 c5:2 | c5:4 bb4:2 a4:2 g4:8 | a4:4 c5:4 f5:4 a5:4 |";
  const std::string_view themeB =
      "f5:6 d5:2 a5:8 | g5:6 e5:2 c5:8 | e5:4 g5:4 c6:6 a5:2 | d5:4 f5:4 a5:8 |"
      "bb5:6 a5:2 g5:4 f5:4 | e5:6 g5:2 c5:8 | d5:4 f5:4 a5:4 g5:4 | g5:6 f5:2 e5:8";

  pads(seq, Voice::WarmPad, pad, chart, 0, kBars, 62, 1.0f);

  // A: the tune alone over the pad and a rocking arpeggio.
  seq.melody(Voice::Flute, flute, std::string(themeA) + " g5:8 e5:8", 0, 1.0f);
  phrases(seq, Voice::EPiano, piano, chart, 0, 8, "0-1-2-3-4-3-2-1-", 53, 0.8f);
  phrases(seq, Voice::SoftBass, bass, chart, 0, 8, "R-------F---R---", 41, 0.9f);
  drumBars(seq, Drum::SoftKick, kick, 0, 8, "X.......x.......", 0.8f);
  drumBars(seq, Drum::Shaker, shaker, 0, 8, "x.o.x.o.x.o.x.o.", 1.0f);

  // B: the answer, higher, with a bell shadowing it and the beat filling in.
  seq.melody(Voice::Flute, flute, themeB, 8 * kBar, 1.0f);
  seq.melody(Voice::Bell, bell, themeB, 8 * kBar, 0.8f, 12);
  phrases(seq, Voice::EPiano, piano, chart, 8, 16, "0.2.4-..1.3.5-..", 53, 0.8f);
  phrases(seq, Voice::SoftBass, bass, chart, 8, 16, "R-----R-F---R-O-", 41, 0.9f);
  drumBars(seq, Drum::SoftKick, kick, 8, 16, "X.....x.x.......", 0.8f);
  drumBars(seq, Drum::Rim, rim, 8, 16, "....x.......x...", 1.0f);
  drumBars(seq, Drum::HatClosed, hat, 8, 16, "..x...x...x...x.", 1.0f);
  drumBars(seq, Drum::Shaker, shaker, 8, 16, "x.o.x.o.x.o.x.o.", 1.0f);

  // A again, fuller, and a last bar that steps down into the first.
  seq.melody(Voice::Flute, flute, std::string(themeA) + " g5:4 f5:4 e5:4 d5:4", 16 * kBar, 1.0f);
  seq.melody(Voice::Bell, bell, "r:16 | r:16 | r:16 | r:16 | r:16 | r:16 | a5:4 c6:4 f6:4 a6:4 | g6:16", 16 * kBar,
             0.7f);
  phrases(seq, Voice::EPiano, piano, chart, 16, 24, "0-1-2-3-4-3-2-1-", 53, 0.85f);
  phrases(seq, Voice::SoftBass, bass, chart, 16, 24, "R-----R-F---R-O-", 41, 0.9f);
  drumBars(seq, Drum::SoftKick, kick, 16, 24, "X.....x.x.....x.", 0.8f);
  drumBars(seq, Drum::Rim, rim, 16, 24, "....x.......x...", 1.0f);
  drumBars(seq, Drum::HatClosed, hat, 16, 24, "x.x.x.x.x.x.x.x.", 0.9f);
  drumBars(seq, Drum::Shaker, shaker, 16, 24, "x.o.x.o.x.o.x.o.", 1.0f);

  for (const int bar : {8, 16, 24}) roll(seq, Drum::MarchSnare, snare, bar, 3, 0.25f, 0.7f);
  return seq.finish(kPeakDb);
}

// Battle theme: tense and driving, E minor, 126 bpm, 32 bars (61 s).
// A staccato string ostinato and pulsing bass under a heroic brass line; march-snare rolls and
// timpani give it a parade-ground edge. Intro, theme, rising answer, a timpani break, theme.
Buffer musicBattle1() {
  constexpr int kBars = 32;
  Sequencer seq(5250, kBars, 0xBA77);  // 126 bpm
  seq.mixer().setReverb({.roomSize = 0.78f, .damping = 0.45f, .preDelay = 0.02f}, 1.0f);
  seq.mixer().setEcho({.seconds = 0.357f, .feedback = 0.3f, .tone = 2800.0f}, 1.0f);

  const Chart chart = charted(
      "Em | C | Em | B7 |"
      "Em | C | D | B7 | Em | C | Am | B7 |"
      "C | D | Em | Em | C | D | B7sus4 | B7 |"
      "Am | Em | Am | B7 |"
      "Em | C | D | B7 | Em | C | Am | B7",
      kBars);

  const Strip strings{.gain = 0.28f, .pan = -0.25f, .reverb = 0.3f};
  const Strip pad{.gain = 0.09f, .pan = 0.2f, .reverb = 0.5f};
  const Strip bass{.gain = 0.42f};
  const Strip brass{.gain = 0.4f, .pan = 0.1f, .reverb = 0.35f, .echo = 0.12f};
  const Strip bell{.gain = 0.1f, .pan = 0.4f, .reverb = 0.4f, .echo = 0.2f};
  const Strip kick{.gain = 0.5f};
  const Strip snare{.gain = 0.36f, .pan = -0.05f, .reverb = 0.25f};
  const Strip march{.gain = 0.2f, .pan = -0.2f, .reverb = 0.2f};
  const Strip hat{.gain = 0.14f, .pan = 0.3f};
  const Strip crash{.gain = 0.13f, .pan = 0.3f, .reverb = 0.3f};
  const Strip timpani{.gain = 0.45f, .pan = -0.1f, .reverb = 0.35f};
  const Strip tom{.gain = 0.3f, .pan = 0.15f, .reverb = 0.25f};

  const std::string_view ostinato = "0020302000203212";
  const std::string_view themeA =
      "e4:6 g4:2 b4:8 | c5:6 b4:2 g4:4 e4:4 | f#4:6 a4:2 d5:4 c5:2 a4:2 | b4:8 a4:2 f#4:2 d#4:4 |"
      "e4:6 g4:2 b4:6 e5:2 | e5:6 d5:2 c5:4 b4:2 a4:2 | a4:6 c5:2 e5:4 d5:2 c5:2 | b4:8 f#4:4 d#4:4";
  const std::string_view themeB =
      "g4:4 c5:4 e5:8 | f#5:4 e5:2 d5:2 a4:8 | b4:4 e5:4 g5:8 | f#5:4 e5:4 b4:8 |"
      "c5:4 e5:4 g5:6 a5:2 | a5:6 f#5:2 d5:8 | e5:8 f#5:8 | d#5:8 b4:8";

  pads(seq, Voice::StringPad, pad, chart, 0, kBars, 64, 1.0f);

  // Intro: the ostinato and timpani alone, hats creeping in.
  phrases(seq, Voice::Staccato, strings, chart, 0, 4, ostinato, 52, 0.9f);
  phrases(seq, Voice::SynthBass, bass, chart, 2, 4, "R.R.R.R.R.R.R.R.", 35, 0.8f);
  drumBars(seq, Drum::Timpani, timpani, 0, 4, "X.......x.......", 1.0f, 82.4);
  drumBars(seq, Drum::HatClosed, hat, 2, 4, "x.x.x.x.x.x.x.x.", 0.8f);
  roll(seq, Drum::MarchSnare, march, 4, 8, 0.2f, 1.0f);

  // Theme.
  seq.melody(Voice::Brass, brass, themeA, 4 * kBar, 1.0f);
  phrases(seq, Voice::Staccato, strings, chart, 4, 20, ostinato, 52, 0.9f);
  phrases(seq, Voice::SynthBass, bass, chart, 4, 20, "R.R.R.R.R.R.R.O.", 35, 0.9f);
  drumBars(seq, Drum::Kick, kick, 4, 12, "X.....x.X.......", 1.0f);
  drumBars(seq, Drum::Snare, snare, 4, 12, "....X.......X...", 1.0f);
  drumBars(seq, Drum::HatClosed, hat, 4, 12, "x.xox.xox.xox.xo", 1.0f);
  seq.hit(Drum::Crash, crash, 4 * kBar, 1.0f);

  // The answer climbs; the beat doubles its hats and adds ghost notes.
  seq.melody(Voice::Brass, brass, themeB, 12 * kBar, 1.0f);
  seq.melody(Voice::Bell, bell, themeB, 12 * kBar, 0.8f, 12);
  drumBars(seq, Drum::Kick, kick, 12, 20, "X.....x.X.x.....", 1.0f);
  drumBars(seq, Drum::Snare, snare, 12, 20, "....X..o....X..o", 1.0f);
  drumBars(seq, Drum::HatClosed, hat, 12, 20, "xoxoxoxoxoxoxoxo", 1.0f);
  seq.hit(Drum::Crash, crash, 12 * kBar, 1.0f);
  seq.drums(Drum::Tom, tom, "........x.x.xxXX", 19, 0.9f, 110.0);

  // Break: drums fall away to timpani and a low horn; a snare roll builds back in.
  seq.melody(Voice::Brass, brass, "a3:16 | b3:16 | c4:16 | b3:8 d#4:8", 20 * kBar, 0.8f);
  phrases(seq, Voice::Staccato, strings, chart, 20, 24, "0...0...0...0.2.", 52, 0.8f);
  phrases(seq, Voice::SynthBass, bass, chart, 20, 24, "R-------R-------", 35, 0.8f);
  drumBars(seq, Drum::Timpani, timpani, 20, 24, "X.....x.X.......", 1.0f, 82.4);
  drumBars(seq, Drum::Tom, tom, 20, 24, "....x.......x.x.", 0.7f, 98.0);
  drumBars(seq, Drum::MarchSnare, march, 20, 23, "o.o.o.o.o.o.o.o.", 0.6f);
  roll(seq, Drum::MarchSnare, march, 24, 16, 0.2f, 1.0f);

  // Theme again, with the bell an octave up; the last bar turns back to the intro.
  seq.melody(Voice::Brass, brass, themeA, 24 * kBar, 1.0f);
  seq.melody(Voice::Bell, bell, themeA, 24 * kBar, 0.6f, 12);
  phrases(seq, Voice::Staccato, strings, chart, 24, 32, ostinato, 52, 0.95f);
  phrases(seq, Voice::SynthBass, bass, chart, 24, 32, "R.R.R.R.R.R.R.O.", 35, 0.9f);
  drumBars(seq, Drum::Kick, kick, 24, 32, "X.....x.X.x.....", 1.0f);
  drumBars(seq, Drum::Snare, snare, 24, 32, "....X..o....X..o", 1.0f);
  drumBars(seq, Drum::HatClosed, hat, 24, 32, "xoxoxoxoxoxoxoxo", 1.0f);
  seq.hit(Drum::Crash, crash, 24 * kBar, 1.0f);
  seq.drums(Drum::Tom, tom, "........x.x.xxXX", 31, 0.9f, 110.0);
  return seq.finish(kPeakDb);
}

// Second battle theme: a bright sci-fi march, D minor, 140 bpm, 36 bars (62 s).
// Four-on-the-floor kick and claps with march-snare rudiments, an FM arpeggiator, octave bass and a
// pulse-wave lead with echo. Intro, hook, broad answer, breakdown and build, hook.
Buffer musicBattle2() {
  constexpr int kBars = 36;
  Sequencer seq(4725, kBars, 0x5C1F);  // 140 bpm
  seq.mixer().setReverb({.roomSize = 0.72f, .damping = 0.4f, .preDelay = 0.015f}, 1.0f);
  seq.mixer().setEcho({.seconds = 0.3214f, .feedback = 0.38f, .tone = 3500.0f}, 1.0f);  // dotted eighth

  const Chart chart = charted(
      "Dm | Dm | Bb | C |"
      "Dm | Bb | C | Am | Dm | Bb | Gm | A |"
      "F | C | Gm | Dm | F | C | Bb | A |"
      "Bb | C | Dm | Dm | Bb | C | A | A |"
      "Dm | Bb | C | Am | Dm | Bb | Gm | A",
      kBars);

  const Strip arp{.gain = 0.15f, .pan = 0.35f, .reverb = 0.25f, .echo = 0.25f};
  const Strip pad{.gain = 0.1f, .pan = -0.2f, .reverb = 0.5f};
  const Strip bass{.gain = 0.36f};
  const Strip lead{.gain = 0.3f, .pan = -0.05f, .reverb = 0.3f, .echo = 0.3f};
  const Strip bell{.gain = 0.16f, .pan = -0.3f, .reverb = 0.45f, .echo = 0.3f};
  const Strip kick{.gain = 0.45f};
  const Strip clap{.gain = 0.28f, .pan = 0.05f, .reverb = 0.3f};
  const Strip march{.gain = 0.22f, .pan = -0.25f, .reverb = 0.2f};
  const Strip hat{.gain = 0.14f, .pan = 0.3f};
  const Strip openHat{.gain = 0.1f, .pan = 0.35f};
  const Strip crash{.gain = 0.12f, .pan = -0.3f, .reverb = 0.3f};
  const Strip tom{.gain = 0.3f, .pan = 0.1f, .reverb = 0.25f};

  const std::string_view arpeggio = "0123432101234321";
  const std::string_view hook =
      "d5:2 r:2 d5:2 f5:2 a5:4 g5:2 f5:2 | d5:2 r:2 d5:2 f5:2 bb5:4 a5:2 g5:2 |"
      "e5:2 r:2 e5:2 g5:2 c6:4 bb5:2 g5:2 | a5:6 g5:2 e5:8 |"
      "d5:2 r:2 d5:2 f5:2 a5:4 g5:2 f5:2 | f5:4 g5:2 f5:2 d5:8 |"
      "bb4:4 d5:2 g5:2 bb5:4 a5:2 g5:2 | a5:4 e5:4 c#5:4 e5:4";
  const std::string_view answer =
      "c5:4 f5:4 a5:6 g5:2 | g5:8 e5:4 c5:4 | d5:4 g5:4 bb5:6 a5:2 | a5:8 f5:4 d5:4 |"
      "c5:4 f5:4 a5:4 c6:4 | d6:4 c6:4 g5:8 | f5:4 d5:4 bb5:4 a5:2 g5:2 | a5:4 c#6:4 e6:4 a5:4";

  pads(seq, Voice::StringPad, pad, chart, 0, kBars, 62, 1.0f);
  phrases(seq, Voice::ArpPluck, arp, chart, 0, kBars, arpeggio, 57, 0.9f);

  // Intro: the arpeggiator and a bare kick; hats and a roll lead into the hook.
  phrases(seq, Voice::SynthBass, bass, chart, 0, 4, "R-------R-------", 38, 0.8f);
  drumBars(seq, Drum::Kick, kick, 0, 4, "X...X...X...X...", 0.9f);
  drumBars(seq, Drum::HatClosed, hat, 2, 4, "xoxoxoxoxoxoxoxo", 0.9f);
  roll(seq, Drum::MarchSnare, march, 4, 8, 0.3f, 1.0f);

  const auto fullBeat = [&](int from, int to) {
    phrases(seq, Voice::SynthBass, bass, chart, from, to, "R.O.R.O.R.O.R.O.", 38, 0.9f);
    drumBars(seq, Drum::Kick, kick, from, to, "X...X...X...X...", 1.0f);
    drumBars(seq, Drum::Clap, clap, from, to, "....X.......X...", 1.0f);
    drumBars(seq, Drum::MarchSnare, march, from, to, "..o..o.o..o..oo.", 0.8f);
    drumBars(seq, Drum::HatClosed, hat, from, to, "xoxoxoxoxoxoxoxo", 1.0f);
    seq.hit(Drum::Crash, crash, from * kBar, 1.0f);
    seq.drums(Drum::Tom, tom, "........x.xxX.X.", to - 1, 0.8f, 130.0);
  };

  // Hook, answer.
  seq.melody(Voice::SquareLead, lead, hook, 4 * kBar, 1.0f);
  fullBeat(4, 12);
  seq.melody(Voice::SquareLead, lead, answer, 12 * kBar, 1.0f);
  seq.melody(Voice::Bell, bell, answer, 12 * kBar, 0.5f, -12);
  fullBeat(12, 20);
  drumBars(seq, Drum::HatOpen, openHat, 12, 20, "..x...x...x...x.", 1.0f);

  // Breakdown: a bell tune over arpeggio and pad, then the lead's riff over a half-time build.
  seq.melody(Voice::Bell, bell, "d5:8 f5:8 | e5:8 g5:8 | f5:8 a5:8 | a5:16", 20 * kBar, 1.0f);
  phrases(seq, Voice::SynthBass, bass, chart, 20, 28, "R-------R-------", 38, 0.8f);
  drumBars(seq, Drum::MarchSnare, march, 20, 24, "..o...o...o..oo.", 0.7f);
  seq.melody(Voice::SquareLead, lead,
             "f5:2 f5:2 r:2 f5:2 d5:4 f5:4 | g5:2 g5:2 r:2 g5:2 e5:4 g5:4 | a5:2 a5:2 r:2 a5:2 e5:4 c#5:4 | e5:16",
             24 * kBar, 0.9f);
  drumBars(seq, Drum::Kick, kick, 24, 28, "X.......X.......", 0.9f);
  drumBars(seq, Drum::Clap, clap, 24, 27, "........X.......", 0.9f);
  drumBars(seq, Drum::HatClosed, hat, 24, 28, "x.x.x.x.x.x.x.x.", 0.9f);
  roll(seq, Drum::MarchSnare, march, 28, 16, 0.15f, 1.0f);

  // Hook again; its last bar runs back into the intro.
  seq.melody(Voice::SquareLead, lead, hook, 28 * kBar, 1.0f);
  seq.melody(Voice::Bell, bell, hook, 28 * kBar, 0.45f);
  fullBeat(28, 36);
  drumBars(seq, Drum::HatOpen, openHat, 28, 36, "..x...x...x...x.", 1.0f);
  return seq.finish(kPeakDb);
}

}  // namespace synth::recipe
