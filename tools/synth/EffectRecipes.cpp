// The sound-effect recipes: one function per effect, each rendering a mono Buffer.
//
// One-shots end with `finishOneShot` (start and end on silence, normalised). Loops are rendered
// past their end and folded (`finishLoop`); everything in them that changes over time is either an
// event that starts inside the loop or a LoopCurve/whole-cycle oscillator, so the fold is exact and
// the seam inaudible.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "synth/Buffer.h"
#include "synth/Envelope.h"
#include "synth/LoopCurve.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/Oscillator.h"
#include "synth/Recipes.h"
#include "synth/Reverb.h"
#include "synth/Svf.h"
#include "synth/Voices.h"

namespace synth::recipe {
namespace {

// Gliding filter and oscillator settings are refreshed on frames whose index divides by 16. Frame
// 0 does, so an Svf or Oscillator built without arguments is set before its first sample.
constexpr int kControlFrames = 16;

float seconds(std::size_t frame) { return static_cast<float>(frame) / static_cast<float>(kSampleRate); }
// Falls to 1/e, about 0.37, after `timeConstant` seconds and to about 0.05 after three of them. It
// does not reach zero, so a long tail still needs a fade.
float decay(float t, float timeConstant) { return std::exp(-t / timeConstant); }
// The multiplier per frame that traces the same curve as decay(), so a loop needs one exp call
// instead of one per sample.
float decayCoef(float timeConstant) { return std::exp(-1.0f / (timeConstant * static_cast<float>(kSampleRate))); }

Buffer mono(double length) { return Buffer(1, secondsToFrames(length)); }

// `fade` lets a ringing tail go gently instead of stopping at the buffer's end.
Buffer finishOneShot(Buffer b, double fade = 0.01) {
  // DC goes first, because shifting the samples after the fades would lift the silent ends off
  // zero. Normalising comes last, so the peak is measured on the faded sound; scaling leaves the
  // zeros alone.
  b.removeDc();
  b.fadeIn(secondsToFrames(0.0005));
  b.fadeOut(secondsToFrames(fade));
  b.normalise(kPeakDb);
  return b;
}

Buffer finishLoop(Buffer b, std::int64_t loopFrames) {
  // Folding comes first so that offset and peak are measured on the loop with its tail already
  // added. There are no fades here: they would put a dip at the seam.
  b.foldLoop(loopFrames);
  b.removeDc();
  b.normalise(kPeakDb);
  return b;
}

// A little room around a mono effect (the average of the reverb's two sides).
void addRoom(Buffer& b, const ReverbSettings& settings, float wet) {
  const std::int64_t n = b.frames();
  std::vector<float> left(static_cast<std::size_t>(n), 0.0f);
  std::vector<float> right(static_cast<std::size_t>(n), 0.0f);
  // The reverb writes to separate zeroed buffers, and only afterwards is the result added to the
  // dry channel. The buffer is not lengthened, so `b` must already have room for the tail.
  Reverb(settings).process(b.channel(0), left.data(), right.data(), n, 1.0f);
  float* out = b.channel(0);
  for (std::int64_t i = 0; i < n; ++i)
    out[i] += 0.5f * wet * (left[static_cast<std::size_t>(i)] + right[static_cast<std::size_t>(i)]);
}

void addVoice(Buffer& b, Voice voice, int midi, double at, double held, float gain) {
  b.mix(renderVoice(voice, midiToHz(midi), secondsToFrames(held)), secondsToFrames(at), gain);
}

// Callers here pass a pitch for the timpani and leave `hz` at 0 for snare and crash; `at` is in
// seconds.
void addDrum(Buffer& b, Drum drum, double at, float gain, double hz = 0.0, int variant = 0) {
  b.mix(renderDrum(drum, hz, variant), secondsToFrames(at), gain);
}

// ----- blasts: explosion, cannon, bomb and mine share one model ----------------------------------

struct Blast {
  double length;
  float bodyTop, bodyBottom, bodyDrop, bodyDecay;  // the falling "boom" (hertz, seconds)
  float noiseDecay;                                // the roar of the fireball
  float cutoffTop, cutoffBottom, cutoffDrop;       // ... and how it darkens
  float crack;                                     // level of the first sharp transient
  float debris;                                    // density of the crackling debris
  float rumble;                                    // level of the low tail
  std::uint32_t seed;
};

// Sums a falling sine, darkening noise, a crack, a rumble and debris, then saturates the mix. The
// result is raw: callers layer more onto it or hand it to finishOneShot for fades and level.
Buffer blast(const Blast& p) {
  Buffer b = mono(p.length);
  float* out = b.channel(0);
  Noise noise(p.seed);
  // The three noise streams get different seeds from one, for example 1001, 3004 and 7012, so
  // rumble and debris do not copy the roar.
  Noise rumbleNoise(p.seed * 3u + 1u);
  Noise events(p.seed * 7u + 5u);
  Svf roar;
  Svf crackFilter(3000.0f, 0.7f);
  Svf debrisFilter(2600.0f, 1.5f);
  Svf debrisDull(4500.0f, 0.7f);
  Svf rumbleFilter(90.0f, 0.7f);
  double phase = 0.0;
  float grain = 0.0f;
  const float grainCoef = decayCoef(0.0015f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.frames()); ++i) {
    const float t = seconds(i);
    if (i % kControlFrames == 0) {
      // In explosion() the cutoff starts at 6000 Hz and after 0.22 s has dropped to 180 + 5820 /
      // e, about 2320 Hz.
      roar.set(p.cutoffBottom + (p.cutoffTop - p.cutoffBottom) * decay(t, p.cutoffDrop), 0.8f);
    }
    const float attack = std::min(1.0f, t / 0.002f);
    // The phase is summed in cycles, frame by frame, because the pitch is moving; multiplying the
    // current pitch by `t` would give a different sweep from the one the fields describe.
    phase += (p.bodyBottom + (p.bodyTop - p.bodyBottom) * decay(t, p.bodyDrop)) / kSampleRate;
    const float body = sine(phase) * decay(t, p.bodyDecay);
    const float n = noise.white();
    const float fire = roar.lowpass(n) * decay(t, p.noiseDecay);
    const float crack = p.crack * crackFilter.highpass(n) * decay(t, 0.012f);
    // The rumble outlasts the fireball by a factor of 2.2: a `noiseDecay` of 0.3 s gives it 0.66
    // s. The factor 5 offsets how little white noise gets through a 90 Hz low-pass.
    const float rumble = p.rumble * 5.0f * rumbleFilter.lowpass(rumbleNoise.white()) * decay(t, p.noiseDecay * 2.2f);
    // Debris: short grains of noise, not bare impulses, so it crackles rather than clicks.
    if (events.chance(p.debris * 0.004f * decay(t, 0.3f))) grain = events.uniform(0.4f, 1.6f);
    // The filters run on every frame, not just during a grain, so they can ring on after `grain`
    // has died away.
    const float debris = debrisDull.lowpass(debrisFilter.bandpass(grain * events.white()));
    grain *= grainCoef;
    // tanh holds the sum of the layers within -1 to 1 and rounds off the loudest moments. `attack`
    // is inside it and is 0 at the first frame, so the blast starts from exactly zero.
    out[i] = std::tanh(1.4f * attack * (0.9f * body + 1.1f * fire + crack + rumble + debris));
  }
  return b;
}

// A short inharmonic ping, the sound of small hard things: spent cases, ratchets, ice.
// `loopFrames` > 0: the buffer is a loop and a ping past its end comes round to the start.
void addPing(Buffer& b, double at, float hz, float timeConstant, float gain, std::int64_t loopFrames = 0) {
  const std::int64_t start = secondsToFrames(at);
  // Seven time constants bring the level down to about 0.0009, so the ping can stop without a
  // click. A constant of 0.09 s makes it 0.63 s long.
  const auto length = static_cast<std::size_t>(timeConstant * 7.0f * kSampleRate);
  std::vector<float> ping(length);
  Oscillator a(hz);
  Oscillator c(hz * 2.76);
  float level = 1.0f;
  const float coef = decayCoef(timeConstant);
  for (std::size_t i = 0; i < length; ++i) {
    // `level` multiplies the upper partial twice, so that partial dies twice as fast and the ping
    // grows purer as it fades.
    ping[i] = level * (a.sine() + 0.4f * level * c.sine());
    level *= coef;
  }
  if (loopFrames > 0) {
    b.mixLooped(ping, start, gain, loopFrames);
  } else {
    b.mix(ping, start, gain);
  }
}

// A glassy struck bar: four inharmonic partials, higher ones dying sooner.
void addChime(Buffer& b, double at, double hz, float gain, float length) {
  static constexpr double kRatios[4] = {1.0, 2.756, 5.404, 8.933};
  static constexpr float kLevels[4] = {1.0f, 0.5f, 0.28f, 0.15f};
  static constexpr float kDecays[4] = {0.55f, 0.28f, 0.14f, 0.08f};
  const std::int64_t frames = secondsToFrames(length);
  std::vector<float> chime(static_cast<std::size_t>(frames));
  for (int k = 0; k < 4; ++k) {
    // The ratios ascend, so the first partial that is too high ends the loop. At 3136 Hz the
    // third, at about 16950 Hz, is kept and the fourth dropped; at 3520 Hz two remain.
    if (hz * kRatios[k] > 18000.0) break;  // would fold back as an unrelated whistle
    Oscillator o(hz * kRatios[k]);
    float level = kLevels[k];
    // Decays scale with the requested length: in a 1 s chime the lowest partial falls to 1/e in
    // 0.33 s, the highest in 0.048 s.
    const float coef = decayCoef(kDecays[k] * length * 0.6f);
    for (float& s : chime) {
      s += level * o.sine();
      level *= coef;
    }
  }
  // Soft start, and a long cosine fade so the ring is let go of rather than cut.
  const std::size_t fade = chime.size() * 35 / 100;
  for (std::size_t i = 0; i < 44 && i < chime.size(); ++i) chime[i] *= static_cast<float>(i) / 44.0f;
  // Works backwards from the last sample, where the gain is 0, through the final 35 % of the
  // chime. With fewer than three samples `fade` is 0 and the loop, division included, does not
  // run.
  for (std::size_t i = 0; i < fade; ++i) {
    chime[chime.size() - 1 - i] *=
        0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fade));
  }
  b.mix(chime, secondsToFrames(at), gain);
}

// The coin timbre: a bright FM tone with a quick fall.
void addCoinNote(Buffer& b, double at, double hz, double held, float gain) {
  const std::int64_t gate = secondsToFrames(held);
  Envelope amp(0.001f, 0.25f, 0.0f, 0.006f, gate);
  // The 0.006 s here must match the one given to `amp` above; otherwise the buffer length no
  // longer fits the envelope.
  std::vector<float> note(static_cast<std::size_t>(Envelope::framesNeeded(gate, 0.006f)));
  Oscillator carrier(hz);
  Oscillator modulator(hz);
  Oscillator octave(hz * 2.0);
  // Carrier and modulator share one frequency, so the sidebands fall on its harmonics and the note
  // keeps a clear pitch, unlike the unrelated partials in addPing.
  for (float& s : note) s = amp.next() * (carrier.sinePm(0.12f * modulator.sine()) + 0.3f * octave.sine());
  b.mix(note, secondsToFrames(at), gain);
}

}  // namespace

// At 1.6 s the rumble envelope, with its 0.66 s time constant, is still at about 9 % of its start,
// so the last 0.3 s are faded.
Buffer explosion() {
  return finishOneShot(blast({.length = 1.6,
                              .bodyTop = 110.0f,
                              .bodyBottom = 38.0f,
                              .bodyDrop = 0.12f,
                              .bodyDecay = 0.3f,
                              .noiseDecay = 0.3f,
                              .cutoffTop = 6000.0f,
                              .cutoffBottom = 180.0f,
                              .cutoffDrop = 0.22f,
                              .crack = 0.9f,
                              .debris = 1.0f,
                              .rumble = 0.7f,
                              .seed = 1001}),
                       0.3);
}

Buffer canonShot() {
  Buffer b = blast({.length = 0.8,
                    .bodyTop = 140.0f,
                    .bodyBottom = 48.0f,
                    .bodyDrop = 0.04f,
                    .bodyDecay = 0.11f,
                    .noiseDecay = 0.1f,
                    .cutoffTop = 4500.0f,
                    .cutoffBottom = 250.0f,
                    .cutoffDrop = 0.08f,
                    .crack = 1.0f,
                    .debris = 0.0f,
                    .rumble = 0.35f,
                    .seed = 2002});
  // These two unrelated pitches add a metallic ring. They go in after the blast's tanh, so it does
  // not distort them, and before addRoom, so they get reverberation too.
  addPing(b, 0.0, 420.0f, 0.09f, 0.12f);
  addPing(b, 0.0, 1130.0f, 0.05f, 0.06f);
  addRoom(b, {.roomSize = 0.5f, .damping = 0.5f, .preDelay = 0.015f}, 0.5f);
  return finishOneShot(std::move(b), 0.2);
}

Buffer bombExplosion() {
  const Blast big{.length = 2.8,
                  .bodyTop = 95.0f,
                  .bodyBottom = 30.0f,
                  .bodyDrop = 0.3f,
                  .bodyDecay = 0.5f,
                  .noiseDecay = 0.55f,
                  .cutoffTop = 5500.0f,
                  .cutoffBottom = 120.0f,
                  .cutoffDrop = 0.45f,
                  .crack = 1.0f,
                  .debris = 1.6f,
                  .rumble = 1.0f,
                  .seed = 3003};
  Buffer b = blast(big);
  // The blast comes back off the hills a moment later, softer and darker.
  Blast echo = big;
  echo.crack = 0.2f;
  echo.debris = 0.0f;
  echo.cutoffTop = 1800.0f;
  // With the same seed the echo would repeat the first blast's noise 0.19 s later, and the two
  // would be heard as one sound copied.
  echo.seed = 3004;
  echo.length = 2.5;
  // The echo ends at 0.19 + 2.5 = 2.69 s, inside the 2.8 s buffer. It is mixed before addRoom so
  // both blasts share one space.
  b.mix(blast(echo), secondsToFrames(0.19), 0.35f);
  addRoom(b, {.roomSize = 0.75f, .damping = 0.6f, .preDelay = 0.03f}, 0.6f);
  return finishOneShot(std::move(b), 0.6);
}

Buffer mineExplosion() {
  Buffer b = mono(1.5);
  // The trigger: a dull metal clank under the enemy's foot.
  {
    std::vector<float> clank(static_cast<std::size_t>(secondsToFrames(0.12)));
    Oscillator carrier(1180.0);
    // The ratio 1.41 is not a whole number, so the sidebands miss the carrier's harmonics and the
    // tone sounds like struck metal rather than a note.
    Oscillator modulator(1180.0 * 1.41);
    float level = 1.0f;
    const float coef = decayCoef(0.025f);
    for (float& s : clank) {
      // `level` scales the modulation depth as well as the loudness, so the clank loses its
      // brightness as it fades. Its 0.12 s last 4.8 time constants, which leaves under 1 %.
      s = level * carrier.sinePm(0.5f * level * modulator.sine());
      level *= coef;
    }
    b.mix(clank, 0, 0.35f);
  }
  // The blast waits 60 ms so that the clank is heard on its own first. It ends at 1.46 s, within
  // the 1.5 s buffer.
  b.mix(blast({.length = 1.4,
               .bodyTop = 120.0f,
               .bodyBottom = 40.0f,
               .bodyDrop = 0.07f,
               .bodyDecay = 0.22f,
               .noiseDecay = 0.22f,
               .cutoffTop = 7500.0f,
               .cutoffBottom = 220.0f,
               .cutoffDrop = 0.15f,
               .crack = 1.2f,
               .debris = 1.3f,
               .rumble = 0.5f,
               .seed = 4004}),
        secondsToFrames(0.06), 1.0f);
  return finishOneShot(std::move(b), 0.3);
}

Buffer rocketLaunch() {
  Buffer b = mono(2.2);
  float* out = b.channel(0);
  Noise noise(5005);
  Noise thrustNoise(5006);
  Svf whoosh;
  Svf thrust(350.0f, 0.8f);
  Svf hiss(5000.0f, 0.7f);
  OnePole pop(2000.0f);
  double thumpPhase = 0.0;
  double whistlePhase = 0.0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.frames()); ++i) {
    const float t = seconds(i);
    if (i % kControlFrames == 0) {
      // Up to full roar as the motor catches, then the pitch sinks as the rocket flies away.
      const float rise = 500.0f + 2100.0f * (1.0f - decay(t, 0.12f));
      // Stays at 1 until 0.35 s, then falls in a straight line to 0.45 at 2.15 s. By then `rise`
      // has settled near 2600 Hz, so the filter ends at about 1170 Hz.
      const float away = t > 0.35f ? 1.0f - 0.55f * std::min(1.0f, (t - 0.35f) / 1.8f) : 1.0f;
      whoosh.set(rise * away, 1.2f);
    }
    // A 0.12 s ramp, a plateau until 0.5 s, then a decay that starts from 1, so the pieces join
    // without a jump. At the end about 12 % is left, hence the separate fade below.
    const float level = std::min(1.0f, t / 0.12f) * (t < 0.5f ? 1.0f : decay(t - 0.5f, 0.8f));
    const float n = noise.white();
    thumpPhase += (50.0f + 45.0f * decay(t, 0.03f)) / kSampleRate;
    // Kept outside `level`, so the thump and pop hit at once while the motor is still ramping up.
    const float ignition = sine(thumpPhase) * decay(t, 0.08f) + 1.5f * pop.lowpass(n) * decay(t, 0.02f);
    // Two slow sines with unrelated rates are multiplied, so the motor's strength wanders between
    // 0.5 and 1 without an obvious repeat.
    const float flutter = 0.75f + 0.25f * sine(t * 23.0) * sine(t * 7.3 + 0.2);
    const float motor = 2.5f * thrust.lowpass(thrustNoise.white()) * flutter;
    whistlePhase += (1700.0f - 400.0f * std::min(1.0f, t / 2.0f)) / kSampleRate;
    const float whistle = 0.05f * sine(whistlePhase);
    out[i] = ignition + level * (1.4f * whoosh.bandpass(n) + motor + 0.2f * hiss.highpass(n) + whistle);
  }
  // This long fade shapes the tail. The 10 ms fade in finishOneShot still matters, because it runs
  // after the DC removal and brings the end back to zero.
  b.fadeOut(secondsToFrames(0.3));
  return finishOneShot(std::move(b));
}

Buffer plasmaShot() {
  Buffer b = mono(0.5);
  float* out = b.channel(0);
  Noise noise(6006);
  Oscillator zap;
  Oscillator carrier;
  Oscillator modulator;
  Svf tone;
  Svf sizzle(5000.0f, 1.0f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.frames()); ++i) {
    const float t = seconds(i);
    if (i % kControlFrames == 0) {
      // The saw falls from 1480 Hz towards 180 Hz, and `tone` closes along with it from 5500 Hz
      // towards 500 Hz, so the zap darkens as it drops.
      zap.setFrequency(180.0f + 1300.0f * decay(t, 0.07f));
      const float fm = 400.0f + 1800.0f * decay(t, 0.05f);
      carrier.setFrequency(fm);
      // The modulator follows the carrier at a fixed ratio, so the shimmer keeps its character
      // while its pitch falls.
      modulator.setFrequency(fm * 1.5f);
      tone.set(500.0f + 5000.0f * decay(t, 0.08f), 5.0f);
    }
    const float attack = std::min(1.0f, t / 0.001f);
    const float wobble = 1.0f + 0.3f * sine(t * 55.0);
    const float body = tone.lowpass(zap.saw()) * decay(t, 0.1f);
    const float shimmer = 0.5f * carrier.sinePm(0.4f * modulator.sine()) * decay(t, 0.06f);
    const float fizz = 0.3f * sizzle.bandpass(noise.white()) * decay(t, 0.05f);
    out[i] = attack * wobble * (body + shimmer + fizz);
  }
  return finishOneShot(std::move(b));
}

Buffer iceShot() {
  Buffer b = mono(1.1);
  // The chimes enter 45 ms apart, each higher, softer and shorter than the one before. They go
  // into the buffer first, so the loop below must add to `out` rather than assign.
  addChime(b, 0.0, 1568.0, 1.0f, 1.0f);
  addChime(b, 0.045, 2349.0, 0.6f, 0.9f);
  addChime(b, 0.09, 3136.0, 0.35f, 0.8f);
  float* out = b.channel(0);
  Noise noise(7007);
  Noise sparkles(7008);
  Svf frost(6000.0f, 0.7f);
  Svf glitter(7500.0f, 3.0f);
  float grain = 0.0f;
  const float grainCoef = decayCoef(0.002f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.frames()); ++i) {
    const float t = seconds(i);
    const float breath = 0.35f * std::min(1.0f, t / 0.005f) * decay(t, 0.12f) * frost.highpass(noise.white());
    // As the chance per frame shrinks with `decay`, sparkles thin out: 0.0015 at the start, about
    // 0.00055 after 0.3 s. A new one replaces whatever is left of the previous grain.
    if (sparkles.chance(0.0015f * decay(t, 0.3f))) grain = sparkles.uniform(0.3f, 1.0f);
    out[i] += breath + 0.6f * glitter.bandpass(grain * sparkles.white());
    grain *= grainCoef;
  }
  return finishOneShot(std::move(b));
}

Buffer gasRelease() {
  Buffer b = mono(1.8);
  float* out = b.channel(0);
  Noise noise(8008);
  Svf hiss(2500.0f, 0.7f);
  Svf body(700.0f, 0.8f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.frames()); ++i) {
    const float t = seconds(i);
    // Three factors: a 30 ms opening ramp, the slow 0.7 s decay, and an extra burst of up to 2.5
    // times that dies within a few hundredths of a second, like pressure escaping first.
    const float level = std::min(1.0f, t / 0.03f) * decay(t, 0.7f) * (1.0f + 1.5f * decay(t, 0.08f));
    const float flutter = 0.85f + 0.15f * sine(t * 9.0);
    const float n = noise.white();
    out[i] = level * flutter * (hiss.highpass(n) + 0.5f * body.bandpass(n));
  }
  // The 0.7 s decay leaves roughly 8 % at 1.8 s, so the tail needs more than the default 10 ms
  // fade.
  b.fadeOut(secondsToFrames(0.3));
  return finishOneShot(std::move(b));
}

Buffer uiClick() {
  Buffer b = mono(0.05);
  float* out = b.channel(0);
  Noise noise(9009);
  OnePole soft(4000.0f);
  Oscillator tick(1250.0);
  Oscillator overtone(2500.0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.frames()); ++i) {
    const float t = seconds(i);
    const float attack = std::min(1.0f, t / 0.0003f);
    out[i] = attack * (tick.sine() * decay(t, 0.006f) + 0.25f * overtone.sine() * decay(t, 0.003f) +
                       0.3f * soft.lowpass(noise.white()) * decay(t, 0.0015f));
  }
  // The default 10 ms fade covers only the last fifth of this buffer, where the slowest layer, at
  // 6 ms, has already fallen to about 0.1 %.
  return finishOneShot(std::move(b));
}

Buffer coin() {
  Buffer b = mono(0.7);
  addCoinNote(b, 0.0, midiToHz(83), 0.075, 0.8f);  // B5
  // Starts at 0.075 s, just as the gate of the first note closes, so the two read as one quick
  // upward flip.
  addCoinNote(b, 0.075, midiToHz(88), 0.5, 1.0f);  // E6
  return finishOneShot(std::move(b));
}

Buffer star() {
  Buffer b = mono(1.6);
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // Each bell comes 55 ms after the last and a little louder, from 0.5 up to 0.86. The chime below
  // enters at 0.22 s, the next step of the same rhythm.
  for (int k = 0; k < 4; ++k) addVoice(b, Voice::Bell, notes[k], 0.055 * k, 0.05, 0.5f + 0.12f * k);
  addChime(b, 0.22, 2093.0 * 1.5, 0.25f, 0.6f);
  addRoom(b, {.roomSize = 0.6f, .damping = 0.3f, .preDelay = 0.01f}, 0.6f);
  return finishOneShot(std::move(b), 0.5);
}

Buffer turretBuild() {
  Buffer b = mono(1.1);
  // Two heavy clunks, a ratchet of the mounting bolts between them.
  auto clunk = [&b](double at, float hz, float ring, std::uint32_t seed) {
    const auto length = static_cast<std::size_t>(secondsToFrames(0.4));
    std::vector<float> s(length);
    Noise noise(seed);
    OnePole dull(700.0f);
    Oscillator body(hz);
    for (std::size_t i = 0; i < length; ++i) {
      const float t = seconds(i);
      s[i] = std::min(1.0f, t / 0.001f) *
             (body.sine() * decay(t, 0.07f) + 2.0f * dull.lowpass(noise.white()) * decay(t, 0.03f));
    }
    // The lambda holds `b` by reference and adds to it, so clunks and ratchet pings may overlap in
    // whatever order they are called.
    b.mix(s, secondsToFrames(at), 1.0f);
    addPing(b, at, 600.0f, 0.12f, ring);
    addPing(b, at, 1510.0f, 0.06f, ring * 0.5f);
  };
  clunk(0.0, 140.0f, 0.08f, 10010);
  Noise jitter(10011);
  for (int k = 0; k < 5; ++k) {
    // Jitter only delays, by up to 8 ms, so two pings start at least 47 ms apart. Each lasts 7 × 6
    // = 42 ms, which keeps the clicks separate, and the last is over before the clunk at 0.46 s.
    const double at = 0.13 + 0.055 * k + jitter.uniform(0.0f, 0.008f);
    addPing(b, at, 3000.0f + jitter.uniform(-200.0f, 200.0f), 0.006f, 0.35f);
  }
  clunk(0.46, 100.0f, 0.18f, 10012);
  return finishOneShot(std::move(b));
}

Buffer turretUpgrade() {
  Buffer b = mono(2.0);
  float* out = b.channel(0);
  Oscillator whirr;
  Svf filter;
  for (std::size_t i = 0; i < static_cast<std::size_t>(secondsToFrames(0.55)); ++i) {
    const float t = seconds(i);
    // The power of 4 gives an even musical rise of two octaves in 0.5 s: 180 Hz at the start, 360
    // Hz at 0.25 s, 720 Hz at the top.
    const float hz = 180.0f * std::pow(4.0f, std::min(1.0f, t / 0.5f));
    if (i % kControlFrames == 0) {
      whirr.setFrequency(hz);
      // The cutoff stays at three times the pitch, so the whirr keeps the same colour all the way
      // up.
      filter.set(hz * 3.0f, 4.0f);
    }
    // The closing ramp runs from 0.45 s to 0.55 s, reaching zero where the loop stops; the bells
    // enter at 0.5 s, halfway through it.
    const float level = std::min(1.0f, t / 0.1f) * (t < 0.45f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.45f) / 0.1f));
    out[i] += 0.35f * level * filter.lowpass(whirr.saw());
  }
  addVoice(b, Voice::Bell, 93, 0.5, 0.05, 0.7f);   // A6
  addVoice(b, Voice::Bell, 100, 0.5, 0.05, 0.3f);  // E7
  addChime(b, 0.52, 3520.0, 0.15f, 0.5f);
  return finishOneShot(std::move(b), 0.6);
}

Buffer turretSell() {
  Buffer b = mono(1.0);
  float* out = b.channel(0);
  Noise noise(11011);
  Svf sweep;
  for (std::size_t i = 0; i < static_cast<std::size_t>(secondsToFrames(0.25)); ++i) {
    const float t = seconds(i);
    if (i % kControlFrames == 0) sweep.set(3000.0f - 2200.0f * (t / 0.25f), 1.5f);
    // Half a sine wave over the 0.25 s sweep: silent at both ends and loudest in the middle, so
    // the noise needs no fade of its own.
    const float level = std::sin(std::numbers::pi_v<float> * t / 0.25f);
    out[i] += 0.5f * level * sweep.bandpass(noise.white());
  }
  // Coins tumbling into the purse: a falling pentatonic run.
  const int notes[] = {100, 96, 93, 91, 88};
  Noise jitter(11012);
  for (int k = 0; k < 5; ++k) {
    // Coins follow 60 ms apart with up to 12 ms of random delay, so they keep their order, and the
    // gain steps down from 0.6 to 0.36.
    addCoinNote(b, 0.1 + 0.06 * k + jitter.uniform(0.0f, 0.012f), midiToHz(notes[k]), 0.05, 0.6f - 0.06f * k);
  }
  return finishOneShot(std::move(b));
}

Buffer waveStart() {
  Buffer b = mono(2.6);
  // Bugle call on a G major triad: three quick notes and a held top.
  const struct {
    int midi;
    double at;
    double held;
  } call[] = {{67, 0.0, 0.1}, {72, 0.13, 0.1}, {76, 0.26, 0.1}, {79, 0.39, 0.75}};
  for (const auto& n : call) addVoice(b, Voice::Brass, n.midi, n.at, n.held, 0.8f);
  // Doubles the held top note an octave lower, with the same start and length but less than half
  // the gain, so it adds weight and not a second melody.
  addVoice(b, Voice::Brass, 67, 0.39, 0.75, 0.35f);
  // Three soft strokes at 0.255, 0.3 and 0.345 s grow from 0.25 to 0.45 and lead into the accent
  // at 0.39 s, where brass and timpani land as well.
  for (int k = 0; k < 3; ++k) addDrum(b, Drum::MarchSnare, 0.39 - 0.045 * (3 - k), 0.25f + 0.1f * k, 0.0, k);
  addDrum(b, Drum::MarchSnare, 0.39, 0.6f, 0.0, 1);
  addDrum(b, Drum::Timpani, 0.39, 0.5f, midiToHz(43));
  addRoom(b, {.roomSize = 0.7f, .damping = 0.4f, .preDelay = 0.02f}, 0.8f);
  return finishOneShot(std::move(b), 0.5);
}

Buffer victory() {
  Buffer b = mono(4.4);
  // Pick-up arpeggio, a IV(add9) on the fourth note, then the tonic chord held under the top G.
  const struct {
    int midi;
    double at;
    double held;
  } tune[] = {{67, 0.0, 0.12}, {72, 0.15, 0.12}, {76, 0.3, 0.12}, {79, 0.45, 0.3}, {76, 0.8, 0.1}, {79, 0.95, 1.7}};
  for (const auto& n : tune) addVoice(b, Voice::Brass, n.midi, n.at, n.held, 0.8f);
  // F, A and C start and stop with the melody's G at 0.45 s, which supplies the added ninth. If
  // that note moves, these must move with it.
  for (const int midi : {65, 69, 72}) addVoice(b, Voice::Brass, midi, 0.45, 0.3, 0.35f);
  for (const int midi : {48, 60, 64, 67}) addVoice(b, Voice::Brass, midi, 0.95, 1.7, 0.35f);
  // A roll of twelve strokes 37.5 ms apart, swelling from 0.15 to 0.48. It stops at about 0.86 s,
  // leaving a small gap before the final chord at 0.95 s. `k % 3` keeps neighbouring strokes from
  // using the same variant.
  for (int k = 0; k < 12; ++k) addDrum(b, Drum::MarchSnare, 0.45 + 0.0375 * k, 0.15f + 0.03f * k, 0.0, k % 3);
  addDrum(b, Drum::Timpani, 0.0, 0.5f, midiToHz(43));
  addDrum(b, Drum::Timpani, 0.95, 0.9f, midiToHz(36));
  addDrum(b, Drum::Crash, 0.95, 0.35f);
  addVoice(b, Voice::Bell, 91, 0.95, 0.1, 0.25f);
  // Comes after the last voice and drum, because addRoom only reverberates what is already in the
  // buffer.
  addRoom(b, {.roomSize = 0.75f, .damping = 0.4f, .preDelay = 0.02f}, 0.9f);
  return finishOneShot(std::move(b), 0.8);
}

Buffer defeat() {
  Buffer b = mono(4.5);
  // Four drooping steps down to the tonic of E minor, the last one held and sagging.
  const struct {
    int midi;
    double at;
    double held;
  } tune[] = {{55, 0.0, 0.3}, {54, 0.4, 0.3}, {53, 0.8, 0.3}, {52, 1.2, 1.3}};
  for (const auto& n : tune) addVoice(b, Voice::Brass, n.midi, n.at, n.held, 0.8f);
  // E, B and G build the E minor chord under the last brass note. They share its start at 1.2 s
  // but are held 0.3 s less.
  for (const int midi : {40, 47, 55}) addVoice(b, Voice::StringPad, midi, 1.2, 1.0, 0.45f);
  addDrum(b, Drum::Timpani, 1.2, 0.8f, midiToHz(40));
  addDrum(b, Drum::Timpani, 0.0, 0.35f, midiToHz(43));
  addRoom(b, {.roomSize = 0.7f, .damping = 0.6f, .preDelay = 0.02f}, 0.7f);
  return finishOneShot(std::move(b), 1.0);
}

// ----- loops -------------------------------------------------------------------------------------

Buffer machineGunLoop() {
  constexpr int kShots = 24;
  const std::int64_t period = secondsToFrames(0.08);  // 750 rounds a minute
  // The loop is a whole number of rounded periods, 24 × 0.08 = 1.92 s, so the gap from the last
  // shot round to the first equals the others.
  const std::int64_t loop = period * kShots;

  // Four takes of one round, so the rattle never repeats exactly.
  std::vector<std::vector<float>> takes;
  for (int v = 0; v < 4; ++v) {
    std::vector<float> s(static_cast<std::size_t>(secondsToFrames(0.25)));
    Noise noise(static_cast<std::uint32_t>(12000 + v));
    // Each take is tuned a little higher: the crack filter moves from 2160 Hz to 2664 Hz, and the
    // body pitch below rises by 3 % per take.
    Svf crack(2400.0f * (0.9f + 0.07f * v), 0.9f);
    Svf snap(6000.0f, 0.7f);
    Svf ring(900.0f, 2.0f);
    OnePole boom(400.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float t = seconds(i);
      const float n = noise.white();
      phase += (75.0f + 75.0f * decay(t, 0.01f)) * (1.0f + 0.03f * v) / kSampleRate;
      s[i] = std::min(1.0f, t / 0.0003f) *
             (1.2f * crack.bandpass(n) * decay(t, 0.01f) + 0.8f * sine(phase) * decay(t, 0.025f) +
              0.6f * snap.highpass(n) * decay(t, 0.003f) + 0.5f * ring.bandpass(n) * decay(t, 0.03f) +
              1.5f * boom.lowpass(n) * decay(t, 0.07f));
    }
    takes.push_back(std::move(s));
  }

  Buffer b(1, loop + secondsToFrames(0.5));
  Noise pick(12100);
  for (int shot = 0; shot < kShots; ++shot) {
    // The offset of up to 40 frames is only ever late, so the first shot cannot start before the
    // buffer and the last still starts inside the loop.
    const std::int64_t at = period * shot + static_cast<std::int64_t>(pick.uniform(0.0f, 40.0f));
    // A take lasts 0.25 s against a period of 0.08 s, so the tails of earlier rounds lie under
    // each new one; near the end of the loop they carry over to its start.
    b.mixLooped(takes[static_cast<std::size_t>(pick.below(4))], at, pick.uniform(0.85f, 1.0f), loop);
    // The bolt, then a spent case tinkling away.
    addPing(b, static_cast<double>(at) / kSampleRate + 0.004, 3300.0f, 0.008f, 0.08f, loop);
    // The case lands 30 to 55 ms after its own round, in the gap before the next.
    addPing(b, static_cast<double>(at) / kSampleRate + pick.uniform(0.03f, 0.055f), pick.uniform(6500.0f, 8000.0f),
            0.01f, 0.05f, loop);
  }
  return finishLoop(std::move(b), loop);
}

Buffer teslaLoop() {
  const std::int64_t loop = secondsToFrames(2.0);
  // The extra half second gives the filters time to ring out; finishLoop then folds that part onto
  // the start.
  const std::int64_t total = loop + secondsToFrames(0.5);
  Buffer b(1, total);
  float* out = b.channel(0);

  // Mains hum at 100 Hz: 200 whole cycles per loop, computed from the frame index so it cannot drift.
  const LoopCurve surge(8, 13001, 0.6f, 1.0f);
  const LoopCurve wah(5, 13002, 400.0f, 1400.0f);
  Svf buzzFilter;
  Noise noise(13003);
  Noise events(13004);
  Svf crackle(3200.0f, 4.0f);
  Svf arcFilter(1500.0f, 0.7f);
  for (std::int64_t i = 0; i < total; ++i) {
    const double loops = static_cast<double>(i) / static_cast<double>(loop);
    const double cycles = 200.0 * loops;
    // Only the loop itself is generated; what rings past its end is filter tail, folded back later.
    float hum = 0.0f;
    if (i < loop) {
      // Harmonics from 100 to 1000 Hz weaken as 1/k, the even ones further reduced to 60 %. Since
      // `k` is whole, each completes whole cycles in the loop and meets itself at the seam.
      for (int k = 1; k <= 10; ++k) hum += (k % 2 == 1 ? 1.0f : 0.6f) / static_cast<float>(k) * sine(cycles * k);
    }
    if (i % kControlFrames == 0) buzzFilter.set(wah.at(loops), 3.0f);
    const float level = surge.at(loops);
    float spark = 0.0f;
    float arcNoise = 0.0f;
    if (i < loop) {
      // Sparks become more likely as the surge rises, so the crackle follows the hum. One spark is
      // a single-frame impulse that the `crackle` filter turns into a short ring.
      if (events.chance(0.0012f * level)) spark = events.uniform(-6.0f, 6.0f);
      arcNoise = noise.white();
    }
    const float buzz = 0.35f * hum + 0.8f * buzzFilter.bandpass(hum);
    // The arc noise ends up multiplied by `level` three times, so at 0.6 it drops to about 0.22 of
    // its peak while the buzz drops to 0.6. Sparks bypass this, so their ringing is not reshaped.
    out[i] = level * (0.5f * buzz + 0.35f * arcFilter.highpass(arcNoise) * level * level) + crackle.bandpass(spark);
  }

  // Arcs: bursts of hot noise, and a few falling "bzzt" zaps.
  Noise arcs(13005);
  for (int k = 0; k < 7; ++k) {
    const std::int64_t at = static_cast<std::int64_t>(arcs.uniform(0.0f, 1.0f) * static_cast<float>(loop));
    const float length = arcs.uniform(0.03f, 0.12f);
    std::vector<float> arc(static_cast<std::size_t>(secondsToFrames(length)));
    Svf bright(arcs.uniform(2500.0f, 5000.0f), 1.5f);
    for (std::size_t i = 0; i < arc.size(); ++i) {
      // A half-sine window starts the burst at zero and brings it back close to zero, so it can
      // sit anywhere in the loop without a click.
      const float w = std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(arc.size()));
      // These samples come from the same stream that picks start, length and gain, so altering the
      // length of one arc changes all the arcs and zaps after it.
      arc[i] = w * bright.bandpass(arcs.white());
    }
    b.mixLooped(arc, at, arcs.uniform(0.8f, 1.6f), loop);
  }
  for (int k = 0; k < 3; ++k) {
    // Each zap gets its own third of the loop and starts 10 to 80 % of the way into it. Starts are
    // therefore at least 0.2 s apart, also across the seam, and zaps of 0.09 s cannot overlap.
    const std::int64_t at = static_cast<std::int64_t>((k + arcs.uniform(0.1f, 0.8f)) / 3.0f * static_cast<float>(loop));
    std::vector<float> zap(static_cast<std::size_t>(secondsToFrames(0.09)));
    Oscillator o;
    Svf high(300.0f, 0.7f);
    for (std::size_t i = 0; i < zap.size(); ++i) {
      const float t = seconds(i);
      if (i % kControlFrames == 0) o.setFrequency(500.0f + 1900.0f * decay(t, 0.03f));
      zap[i] = std::min(1.0f, t / 0.002f) * decay(t, 0.03f) * high.highpass(o.saw());
    }
    b.mixLooped(zap, at, 0.5f, loop);
  }
  return finishLoop(std::move(b), loop);
}

Buffer sprayLoop() {
  const std::int64_t loop = secondsToFrames(3.0);
  const std::int64_t total = loop + secondsToFrames(0.5);
  Buffer b(1, total);
  float* out = b.channel(0);
  const LoopCurve roarLevel(12, 14001, 0.7f, 1.0f);
  const LoopCurve hissLevel(9, 14002, 0.6f, 1.0f);
  const LoopCurve tone(6, 14003, 500.0f, 900.0f);
  Noise noise(14004);
  Noise events(14005);
  Svf roar;
  Svf mid(1800.0f, 0.7f);
  Svf hiss(5000.0f, 0.7f);
  Svf hissTop(9000.0f, 0.7f);
  Svf pops(2200.0f, 2.0f);
  OnePole thumps(400.0f);
  for (std::int64_t i = 0; i < total; ++i) {
    const double loops = static_cast<double>(i) / static_cast<double>(loop);
    if (i % kControlFrames == 0) roar.set(tone.at(loops), 0.6f);
    float n = 0.0f;
    float pop = 0.0f;
    // New noise and pops stop at the loop's end while the filters keep running, so the remainder
    // holds only their tails. Noise continuing here would be folded on top of the start.
    if (i < loop) {
      n = noise.white();
      // A pop is one frame of up to 5 in either direction. Below, `pops` turns it into a brief
      // ring and `thumps` into a soft knock.
      if (events.chance(0.0006f)) pop = events.uniform(-5.0f, 5.0f);
    }
    // 13 must stay a whole number, so that the flutter is at the same phase at both ends of the
    // loop; over 3 s it is about 4.3 Hz.
    const float flutter = 1.0f + 0.08f * sine(13.0 * loops);
    const float fire = roarLevel.at(loops) * (1.6f * roar.lowpass(n) + 0.5f * mid.bandpass(n));
    // High-pass at 5000 Hz followed by low-pass at 9000 Hz leaves a band of hiss without the
    // harshest top.
    const float sizzle = 0.12f * hissLevel.at(loops) * hissTop.lowpass(hiss.highpass(n));
    out[i] = flutter * (fire + sizzle) + 0.6f * pops.bandpass(pop) + 2.0f * thumps.lowpass(pop);
  }
  return finishLoop(std::move(b), loop);
}

}  // namespace synth::recipe
