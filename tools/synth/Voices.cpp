/*
 * Synthesises single notes and drum hits as mono sample buffers, with renderVoice and renderDrum
 * choosing the function for each instrument. A pitched voice sizes its buffer from the gate plus
 * its release, then shapes oscillators with an envelope and often a moving filter or a decaying
 * modulation depth. Drums have fixed lengths and fade by multiplying levels by a constant per
 * sample. Noise seeds and start phases come from the pitch, the variant or constants, and no state
 * outlives a call, so equal arguments give equal samples, which the Sequencer's caches depend on.
 */
#include "synth/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Buffer.h"
#include "synth/Envelope.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/Oscillator.h"
#include "synth/Svf.h"

namespace synth {
namespace {

// Filters with moving cutoffs recompute their coefficients this often; a tan per sample is wasted.
constexpr int kControlFrames = 16;

// Per-sample multiplier that brings a level down to 1/e, about 37 %, after timeConstant seconds.
// For 0.05 s at 44.1 kHz that is 2205 frames and a factor of about 0.99955. The time must be above
// zero.
float decayCoef(float timeConstant) { return std::exp(-1.0f / (timeConstant * static_cast<float>(kSampleRate))); }

// The count must not be negative: the cast would turn it into a huge size.
std::vector<float> frames(std::int64_t count) { return std::vector<float>(static_cast<std::size_t>(count), 0.0f); }

// A short ramp at the very end, so a hit cut at its rendered length ends on zero.
void endOnSilence(std::vector<float>& out) {
  // 220 frames are about 5 ms at 44.1 kHz. The loop counts back from the end, so the last sample
  // is multiplied by 0 and the one 110 frames before it by 0.5. A shorter buffer is ramped over
  // its whole length.
  const std::size_t ramp = std::min<std::size_t>(out.size(), 220);
  for (std::size_t i = 0; i < ramp; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
}

// Delayed vibrato as a frequency factor; `t` in seconds.
float vibrato(double t, float rate, float depth, float delay) {
  // Before the delay the value is negative and clamps to 0, which leaves the pitch alone; full
  // depth is reached 0.35 s after the delay. With a depth of 0.004 and a delay of 0.15 the swing
  // is full at 0.5 s and moves the pitch about 7 cents either way.
  const float ramp = std::clamp(static_cast<float>(t - delay) / 0.35f, 0.0f, 1.0f);
  return 1.0f + depth * ramp * sine(t * rate);
}

std::vector<float> softBass(double hz, std::int64_t gate) {
  Envelope amp(0.004f, 0.6f, 0.55f, 0.08f, gate);
  // The 0.08 repeats the release time given to amp. The two must change together, or the tail is
  // cut short or followed by needless silence. The other voices pair their values in the same way.
  auto out = frames(Envelope::framesNeeded(gate, 0.08f));
  Oscillator carrier(hz);
  Oscillator modulator(hz);
  float pluck = 0.22f;
  const float pluckCoef = decayCoef(0.05f);
  for (float& s : out) {
    const float m = modulator.sine();
    // m * m - 0.5 is a pure second harmonic (no offset), a little warmth under the fundamental.
    s = amp.next() * (carrier.sinePm((pluck + 0.03f) * m) + 0.18f * (m * m - 0.5f));
    pluck *= pluckCoef;
  }
  return out;
}

std::vector<float> synthBass(double hz, std::int64_t gate) {
  Envelope amp(0.003f, 0.25f, 0.7f, 0.05f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.05f));
  Oscillator saw(hz);
  Oscillator pulse(hz * 1.003);
  Oscillator sub(hz);
  Svf filter;
  float fenv = 1.0f;
  const float fenvCoef = decayCoef(0.09f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Runs at i = 0 too, so the filter's default cutoff is replaced before the first sample. At 55
    // Hz the cutoff starts at 2630 Hz and falls towards 230 Hz.
    if (i % kControlFrames == 0) filter.set(static_cast<float>(120.0 + hz * 2.0) + 2400.0f * fenv, 1.1f);
    const float raw = 0.6f * saw.saw() + 0.4f * pulse.square();
    // The sine bypasses the filter, so the fundamental keeps its weight as the cutoff closes.
    out[i] = amp.next() * (filter.lowpass(raw) + 0.5f * sub.sine());
    fenv *= fenvCoef;
  }
  return out;
}

// Detuned saws through a fixed low-pass: the shared body of the two pads.
std::vector<float> sawEnsemble(double hz, std::int64_t gate, const Envelope& shape, float release, float cutoff,
                               float detuneCents, float vibratoDepth) {
  // Copied because next() advances the envelope and shape is const.
  Envelope amp = shape;
  auto out = frames(Envelope::framesNeeded(gate, release));
  // Seeded from the pitch, so the notes of a chord start their saws at different phases while a
  // repeated pitch renders the same way each time.
  Noise phases(static_cast<std::uint32_t>(hz * 1000.0));
  // Cents become a frequency ratio: 7 cents is about 1.00405, which puts the outer saws of a 440
  // Hz note near 441.8 and 438.2 Hz.
  const double spread = std::exp2(detuneCents / 1200.0);
  Oscillator a(hz, phases.uniform(0.0f, 1.0f));
  Oscillator b(hz * spread, phases.uniform(0.0f, 1.0f));
  Oscillator c(hz / spread, phases.uniform(0.0f, 1.0f));
  Svf filter(cutoff, 0.6f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // With a depth of zero, as for WarmPad, the oscillators simply keep the frequencies they were
    // built with.
    if (vibratoDepth > 0.0f && i % kControlFrames == 0) {
      const float v = vibrato(static_cast<double>(i) / kSampleRate, 4.8f, vibratoDepth, 0.3f);
      a.setFrequency(hz * v);
      b.setFrequency(hz * spread * v);
      c.setFrequency(hz / spread * v);
    }
    const float raw = (a.saw() + b.saw() + c.saw()) * 0.33f;
    out[i] = amp.next() * filter.lowpass(raw);
  }
  return out;
}

std::vector<float> ePiano(double hz, std::int64_t gate) {
  // Low notes ring longer: 1.6 s at 261.6 Hz, twice that two octaves lower and half of it two
  // octaves higher. hz must be above zero.
  const float body = 1.6f * std::sqrt(261.6f / static_cast<float>(hz));
  Envelope amp(0.002f, body, 0.0f, 0.25f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.25f));
  Oscillator carrier(hz);
  Oscillator modulator(hz);
  Oscillator tine(hz * 14.0);
  float index = 0.22f;
  float tineLevel = 0.1f;
  const float indexCoef = decayCoef(0.4f);
  const float tineCoef = decayCoef(0.03f);
  for (float& s : out) {
    // Two decays overlap: the high tine fades within tens of milliseconds as the strike, while the
    // modulation depth sinks more slowly to its floor of 0.03, which keeps a trace of overtones in
    // the tail.
    s = amp.next() * (carrier.sinePm((0.03f + index) * modulator.sine()) + tineLevel * tine.sine());
    index *= indexCoef;
    tineLevel *= tineCoef;
  }
  return out;
}

std::vector<float> bell(double hz, std::int64_t gate) {
  Envelope amp(0.001f, 1.0f, 0.0f, 0.6f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.6f));
  Oscillator carrier(hz);
  // A ratio that is not a whole number puts the first sidebands at 2.5 and 4.5 times the pitch,
  // 1100 and 1980 Hz for a 440 Hz note. These lie off the harmonic series, hence the bell-like
  // clang.
  Oscillator modulator(hz * 3.5);
  Oscillator octave(hz * 2.0);
  float index = 0.35f;
  const float indexCoef = decayCoef(0.5f);
  for (float& s : out) {
    s = amp.next() * (carrier.sinePm(index * modulator.sine()) + 0.2f * octave.sine());
    index *= indexCoef;
  }
  return out;
}

std::vector<float> flute(double hz, std::int64_t gate) {
  Envelope amp(0.07f, 0.4f, 0.8f, 0.12f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.12f));
  Noise breath(static_cast<std::uint32_t>(hz * 977.0));
  Svf breathFilter(static_cast<float>(hz * 2.0), 1.5f);
  Svf chiffFilter(5000.0f, 0.7f);
  double phase = 0.0;
  float chiff = 0.35f;
  const float chiffCoef = decayCoef(0.02f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The phase is summed step by step because the frequency changes every sample; multiplying the
    // time by the current frequency would make the phase jump. The overtones below use multiples
    // of this same phase and so stay locked to the fundamental.
    phase += hz * vibrato(t, 5.0f, 0.004f, 0.15f) / kSampleRate;
    const float tone = sine(phase) + 0.12f * sine(2.0 * phase) + 0.04f * sine(3.0 * phase);
    const float n = breath.white();
    // One noise sample feeds both filters: a steady breath band around twice the pitch, and a high
    // hiss with a 20 ms time constant that marks the start of the note.
    const float air = 0.22f * breathFilter.bandpass(n) + chiff * chiffFilter.highpass(n);
    chiff *= chiffCoef;
    out[i] = amp.next() * (tone + air);
  }
  return out;
}

std::vector<float> brass(double hz, std::int64_t gate) {
  Envelope amp(0.03f, 0.4f, 0.85f, 0.12f, gate);
  Envelope bright(0.06f, 0.35f, 0.45f, 0.15f, gate);
  // Sized by the longer of the two releases, 0.15 s for bright against 0.12 s for amp.
  auto out = frames(Envelope::framesNeeded(gate, 0.15f));
  Oscillator a(hz);
  Oscillator b(hz * 1.003, 0.3);
  Svf filter;
  const float base = static_cast<float>(hz) * 1.2f;
  const float range = static_cast<float>(hz) * 6.0f + 1200.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Called for every sample although its value is used once in 16, because the envelope moves
    // one frame per call; inside the branch it would run 16 times too slowly.
    const float fe = bright.next();
    if (i % kControlFrames == 0) {
      const float v = vibrato(static_cast<double>(i) / kSampleRate, 5.5f, 0.003f, 0.25f);
      a.setFrequency(hz * v);
      b.setFrequency(hz * 1.003 * v);
      // The cutoff follows its own envelope, which rises more slowly than the level, so the tone
      // opens up after the attack. For 220 Hz it runs from 264 Hz to 2784 Hz at full opening; high
      // notes are held to 7000 Hz.
      filter.set(std::min(base + range * fe, 7000.0f), 0.8f);
    }
    out[i] = amp.next() * filter.lowpass(0.55f * (a.saw() + b.saw()));
  }
  return out;
}

std::vector<float> staccato(double hz, std::int64_t gate) {
  Envelope amp(0.004f, 0.1f, 0.35f, 0.05f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.05f));
  Oscillator a(hz);
  Oscillator b(hz * 1.0035, 0.5);
  Oscillator c(hz / 1.0035, 0.25);
  Svf filter;
  float fenv = 1.0f;
  const float fenvCoef = decayCoef(0.1f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Unlike the basses and the lead, this sweep ignores pitch: it falls from 3500 Hz towards 900
    // Hz for every note.
    if (i % kControlFrames == 0) filter.set(900.0f + 2600.0f * fenv, 0.7f);
    out[i] = amp.next() * filter.lowpass(0.4f * (a.saw() + b.saw() + c.saw()));
    fenv *= fenvCoef;
  }
  return out;
}

std::vector<float> squareLead(double hz, std::int64_t gate) {
  Envelope amp(0.005f, 0.2f, 0.7f, 0.09f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.09f));
  Oscillator narrow(hz);
  Oscillator low(hz * 0.5);
  Svf filter;
  float fenv = 1.0f;
  const float fenvCoef = decayCoef(0.12f);
  const float cutoff = std::min(static_cast<float>(hz) * 5.0f, 5000.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % kControlFrames == 0) {
      const float v = vibrato(static_cast<double>(i) / kSampleRate, 6.0f, 0.005f, 0.2f);
      narrow.setFrequency(hz * v);
      low.setFrequency(hz * 0.5 * v);
      // The cutoff starts at 1.8 times its resting value: for 440 Hz it falls from 3960 Hz towards
      // 2200 Hz.
      filter.set(cutoff * (1.0f + 0.8f * fenv), 1.0f);
    }
    out[i] = amp.next() * filter.lowpass(0.6f * narrow.square(0.32) + 0.25f * low.square());
    fenv *= fenvCoef;
  }
  return out;
}

std::vector<float> arpPluck(double hz, std::int64_t gate) {
  Envelope amp(0.001f, 0.16f, 0.0f, 0.05f, gate);
  auto out = frames(Envelope::framesNeeded(gate, 0.05f));
  Oscillator carrier(hz);
  // Modulating at twice the pitch places the sidebands on odd harmonics, which gives a hollow
  // pluck that mellows as index decays.
  Oscillator modulator(hz * 2.0);
  float index = 0.3f;
  const float indexCoef = decayCoef(0.05f);
  for (float& s : out) {
    s = amp.next() * carrier.sinePm((0.04f + index) * modulator.sine());
    index *= indexCoef;
  }
  return out;
}

// ----- drums -------------------------------------------------------------------------------------

std::vector<float> kick(bool soft) {
  auto out = frames(secondsToFrames(0.5));
  const float top = soft ? 70.0f : 120.0f;
  const float bottom = soft ? 50.0f : 46.0f;
  const float sweepCoef = decayCoef(soft ? 0.04f : 0.03f);
  const float ampCoef = decayCoef(soft ? 0.2f : 0.28f);
  // A kick takes no variant and its seed is fixed, so repeated hits differ just in the level and
  // timing the Sequencer gives them.
  Noise noise(11);
  OnePole click(3500.0f);
  double phase = 0.0;
  float sweep = 1.0f;
  float amp = 1.0f;
  float clickLevel = soft ? 0.0f : 0.6f;
  const float clickCoef = decayCoef(0.004f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The pitch drops from 166 Hz towards 46 Hz, or from 120 Hz towards 50 Hz for the soft kick.
    phase += (bottom + top * sweep) / kSampleRate;
    const float attack = std::min(1.0f, static_cast<float>(i) / 44.0f);
    // tanh flattens the sine's peaks for extra harmonics, and the division brings those peaks back
    // to 1.
    const float body = std::tanh(1.6f * sine(phase)) / std::tanh(1.6f);
    out[i] = attack * amp * body + clickLevel * click.lowpass(noise.white());
    sweep *= sweepCoef;
    amp *= ampCoef;
    clickLevel *= clickCoef;
  }
  endOnSilence(out);
  return out;
}

std::vector<float> snare(bool march, int variant) {
  auto out = frames(secondsToFrames(march ? 0.5 : 0.35));
  // Variants are 7919 apart and the march snare adds 3, so every combination has its own noise:
  // variant 1 gives 8020 plain and 8023 march.
  Noise noise(static_cast<std::uint32_t>(101 + variant * 7919 + (march ? 3 : 0)));
  Svf high(march ? 1800.0f : 1400.0f, 0.7f);
  OnePole top(march ? 10000.0f : 8000.0f);
  Oscillator head(march ? 220.0 : 185.0);
  Oscillator ring(march ? 360.0 : 330.0);
  float headLevel = 0.6f;
  float ringLevel = 0.3f;
  float wires = 0.85f;
  const float headCoef = decayCoef(0.05f);
  const float ringCoef = decayCoef(0.03f);
  const float wireCoef = decayCoef(march ? 0.14f : 0.09f);
  for (float& s : out) {
    // The drum's tones die first and the filtered noise outlasts them; the march snare's noise
    // rings longer.
    s = headLevel * head.sine() + ringLevel * ring.sine() + wires * top.lowpass(high.highpass(noise.white()));
    headLevel *= headCoef;
    ringLevel *= ringCoef;
    wires *= wireCoef;
  }
  endOnSilence(out);
  return out;
}

std::vector<float> rim(int variant) {
  auto out = frames(secondsToFrames(0.08));
  Noise noise(static_cast<std::uint32_t>(301 + variant * 7919));
  Svf band(2000.0f, 4.0f);
  Oscillator tone(900.0);
  float click = 1.0f;
  float toneLevel = 0.5f;
  const float clickCoef = decayCoef(0.006f);
  const float toneCoef = decayCoef(0.012f);
  for (float& s : out) {
    s = click * 2.0f * band.bandpass(noise.white()) + toneLevel * tone.sine();
    click *= clickCoef;
    toneLevel *= toneCoef;
  }
  endOnSilence(out);
  return out;
}

std::vector<float> clap(int variant) {
  auto out = frames(secondsToFrames(0.3));
  Noise noise(static_cast<std::uint32_t>(401 + variant * 7919));
  Svf band(1200.0f, 1.2f);
  const std::int64_t burst = secondsToFrames(0.009);
  const float burstTau = 0.004f;
  const float tailTau = 0.07f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto f = static_cast<std::int64_t>(i);
    float env;
    if (f < 3 * burst) {
      // Three bursts start at about 0, 9 and 18 ms, each jumping back to full level after falling
      // to about a tenth. The longer tail begins after the third, again at full level.
      env = std::exp(-static_cast<float>(f % burst) / (burstTau * kSampleRate));
    } else {
      env = std::exp(-static_cast<float>(f - 3 * burst) / (tailTau * kSampleRate));
    }
    out[i] = env * 2.0f * band.bandpass(noise.white());
  }
  endOnSilence(out);
  return out;
}

// Six detuned square waves: the metallic core of hats and cymbals.
float metal(Oscillator (&bank)[6]) {
  float sum = 0.0f;
  for (Oscillator& o : bank) sum += o.square();
  // Scales by the number of oscillators so that the sum stays in the range of a single one.
  return sum * (1.0f / 6.0f);
}

std::vector<float> cymbal(double seconds, float decay, float highPass, int variant, std::uint32_t seed) {
  auto out = frames(secondsToFrames(seconds));
  Noise noise(seed + static_cast<std::uint32_t>(variant) * 7919u);
  static constexpr double kRatios[6] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
  // Each variant also shifts the metallic pitch by 1 %: 307, 310.07 and 313.14 Hz for variants 0
  // to 2.
  const double base = 307.0 * (1.0 + 0.01 * variant);
  Oscillator bank[6];
  // Staggered start phases keep the six waves from all switching together at the first sample.
  for (int k = 0; k < 6; ++k) bank[k] = Oscillator(base * kRatios[k], 0.13 * k);
  Svf high(highPass, 0.7f);
  Svf metalHigh(highPass * 1.2f, 1.0f);
  float amp = 1.0f;
  const float ampCoef = decayCoef(decay);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / 60.0f);
    const float x = 0.7f * high.highpass(noise.white()) + 0.6f * metalHigh.highpass(metal(bank));
    out[i] = attack * amp * x;
    amp *= ampCoef;
  }
  // A long cymbal is still audible when its buffer ends: let it go over the last third.
  const std::size_t fade = out.size() / 3;
  for (std::size_t i = 0; i < fade; ++i) {
    // A half-cosine that reaches 0 on the last sample and takes the place of endOnSilence. A 3 s
    // crash starts this fade at 2 s, when its own decay has brought it to about 11 %.
    out[out.size() - 1 - i] *=
        0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fade));
  }
  return out;
}

std::vector<float> shaker(int variant) {
  auto out = frames(secondsToFrames(0.12));
  Noise noise(static_cast<std::uint32_t>(501 + variant * 7919));
  Svf high(5000.0f, 0.8f);
  // The 1 s gate is longer than the 0.12 s buffer, so the release is never reached and the decay
  // to zero shapes the sound.
  Envelope amp(0.008f, 0.035f, 0.0f, 0.035f, secondsToFrames(1.0));
  for (float& s : out) s = amp.next() * high.highpass(noise.white());
  endOnSilence(out);
  return out;
}

std::vector<float> tom(double hz, int variant) {
  auto out = frames(secondsToFrames(0.7));
  Noise noise(static_cast<std::uint32_t>(601 + variant * 7919));
  OnePole thump(1000.0f);
  double phase = 0.0;
  float bend = 0.35f;
  float amp = 1.0f;
  float hit = 0.4f;
  const float bendCoef = decayCoef(0.04f);
  const float ampCoef = decayCoef(0.22f);
  const float hitCoef = decayCoef(0.01f);
  for (float& s : out) {
    // Starts 35 % sharp and settles with a 40 ms time constant: a 100 Hz tom begins at 135 Hz.
    phase += hz * (1.0f + bend) / kSampleRate;
    s = amp * sine(phase) + hit * thump.lowpass(noise.white());
    bend *= bendCoef;
    amp *= ampCoef;
    hit *= hitCoef;
  }
  endOnSilence(out);
  return out;
}

std::vector<float> timpani(double hz, int variant) {
  auto out = frames(secondsToFrames(2.0));
  Noise noise(static_cast<std::uint32_t>(701 + variant * 7919));
  OnePole mallet(600.0f);
  static constexpr double kRatios[4] = {1.0, 1.504, 1.742, 2.0};
  static constexpr float kLevels[4] = {1.0f, 0.5f, 0.3f, 0.25f};
  static constexpr float kDecays[4] = {0.9f, 0.6f, 0.45f, 0.4f};
  double phases[4] = {0.0, 0.0, 0.0, 0.0};
  float levels[4];
  float coefs[4];
  for (int k = 0; k < 4; ++k) {
    levels[k] = kLevels[k];
    coefs[k] = decayCoef(kDecays[k]);
  }
  float bend = 0.02f;
  float hit = 0.5f;
  const float bendCoef = decayCoef(0.05f);
  const float hitCoef = decayCoef(0.015f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / 88.0f);
    float s = 0.0f;
    for (int k = 0; k < 4; ++k) {
      // Each partial keeps its own phase because the ratios are not all whole numbers and the bend
      // changes the step every sample. At 100 Hz they settle at 100, 150.4, 174.2 and 200 Hz, the
      // higher ones fading sooner.
      phases[k] += hz * kRatios[k] * (1.0f + bend) / kSampleRate;
      s += levels[k] * sine(phases[k]);
      levels[k] *= coefs[k];
    }
    // The four levels add up to 2.05 at the start, so the factor 0.5 brings them back to about 1.
    out[i] = attack * 0.5f * s + hit * mallet.lowpass(noise.white());
    bend *= bendCoef;
    hit *= hitCoef;
  }
  endOnSilence(out);
  return out;
}

}  // namespace

std::vector<float> renderVoice(Voice voice, double hz, std::int64_t gateFrames) {
  switch (voice) {
    case Voice::SoftBass:
      return softBass(hz, gateFrames);
    case Voice::SynthBass:
      return synthBass(hz, gateFrames);
    case Voice::WarmPad:
      // The 0.9 is given twice, to the envelope and as the release that sizes the buffer, and both
      // must match. The cutoff rises with pitch, 1480 Hz for a 220 Hz note, and stops at 2200 Hz
      // from 400 Hz upwards.
      return sawEnsemble(hz, gateFrames, Envelope(0.7f, 1.5f, 0.8f, 0.9f, gateFrames), 0.9f,
                         std::min(2200.0f, static_cast<float>(hz) * 4.0f + 600.0f), 7.0f, 0.0f);
    case Voice::StringPad:
      return sawEnsemble(hz, gateFrames, Envelope(0.35f, 1.0f, 0.85f, 0.6f, gateFrames), 0.6f,
                         std::min(4000.0f, static_cast<float>(hz) * 5.0f + 800.0f), 10.0f, 0.0015f);
    case Voice::EPiano:
      return ePiano(hz, gateFrames);
    case Voice::Bell:
      return bell(hz, gateFrames);
    case Voice::Flute:
      return flute(hz, gateFrames);
    case Voice::Brass:
      return brass(hz, gateFrames);
    case Voice::Staccato:
      return staccato(hz, gateFrames);
    case Voice::SquareLead:
      return squareLead(hz, gateFrames);
    case Voice::ArpPluck:
      return arpPluck(hz, gateFrames);
  }
  return {};
}

// Tom and Timpani need a real hz: at the Sequencer's default of 0 their phases stand still and
// just the noise of the stroke is left. The other drums ignore hz.
std::vector<float> renderDrum(Drum drum, double hz, int variant) {
  switch (drum) {
    case Drum::Kick:
      return kick(false);
    case Drum::SoftKick:
      return kick(true);
    case Drum::Snare:
      return snare(false, variant);
    case Drum::MarchSnare:
      return snare(true, variant);
    case Drum::Rim:
      return rim(variant);
    case Drum::Clap:
      return clap(variant);
    case Drum::HatClosed:
      // Hats and crash share one function and differ in length, decay and high-pass; separate
      // seeds keep their noise apart.
      return cymbal(0.12, 0.03f, 7000.0f, variant, 801);
    case Drum::HatOpen:
      return cymbal(0.6, 0.2f, 7000.0f, variant, 901);
    case Drum::Shaker:
      return shaker(variant);
    case Drum::Tom:
      return tom(hz, variant);
    case Drum::Timpani:
      return timpani(hz, variant);
    case Drum::Crash:
      return cymbal(3.0, 0.9f, 4000.0f, variant, 1001);
  }
  return {};
}

}  // namespace synth
