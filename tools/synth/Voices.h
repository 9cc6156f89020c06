#pragma once
// Voices: the instruments of the music, each a small synthesis patch rendering one note or hit.
//
// The Sequencer calls these, caches what they return (a bass line or a drum pattern repeats the same
// few notes many times) and mixes the copies into the track. A rendered note holds its whole life:
// attack, the held part of length `gateFrames`, and the release down to silence, so whoever mixes it
// needs no knowledge of the patch.
//
// Pitched voices are subtractive (band-limited saw and pulse through a moving filter) or two-operator
// FM; drums are sines with falling pitch and filtered noise. `variant` picks one of several seeded
// noise takes, so repeated hats and snares are not identical.

#include <cstdint>
#include <vector>

namespace synth {

enum class Voice {
  SoftBass,    // round sine bass with a gentle pluck (calm music)
  SynthBass,   // saw and sub through a snappy low-pass (battle music)
  WarmPad,     // three detuned saws, slow swell
  StringPad,   // brighter ensemble pad with slow vibrato
  EPiano,      // FM electric piano: a soft bell-like attack over a round tone
  Bell,        // FM glockenspiel
  Flute,       // breathy sine lead with delayed vibrato
  Brass,       // saw brass with a filter "blat" on each attack
  Staccato,    // short bowed strings for ostinati
  SquareLead,  // narrow pulse lead for the sci-fi themes
  ArpPluck,    // short FM pluck for sequenced arpeggios
};

enum class Drum {
  Kick,
  SoftKick,
  Snare,
  MarchSnare,
  Rim,
  Clap,
  HatClosed,
  HatOpen,
  Shaker,
  Tom,      // tuned: pass the pitch in hertz
  Timpani,  // tuned: pass the pitch in hertz
  Crash,
};

std::vector<float> renderVoice(Voice voice, double hz, std::int64_t gateFrames);
std::vector<float> renderDrum(Drum drum, double hz, int variant);

}  // namespace synth
