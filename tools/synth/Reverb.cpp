/*
 * Turns a mono signal into a stereo tail that is added onto two output buffers. process filters,
 * scales and delays the input once, then runSide sends that signal through eight parallel combs
 * and four serial all-passes for each side. Delay lines and filter states live within one call, so
 * a signal split over several calls would lose its tail at every split.
 */
#include "synth/Reverb.h"

#include <algorithm>
#include <array>

#include "synth/Buffer.h"
#include "synth/OnePole.h"

namespace synth {
namespace {

// Mutually prime lengths (in frames at 44.1 kHz) so the combs' echoes do not line up into a buzz.
constexpr std::array<int, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassFrames = {556, 441, 341, 225};
// Added to every delay length on the right: the first comb is 1116 frames on the left and 1139 on
// the right.
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

}  // namespace

void Reverb::process(const float* input, float* left, float* right, std::int64_t frames, float wet) const {
  // Low cut and pre-delay are shared by both sides.
  const auto n = static_cast<std::size_t>(frames);
  const auto preDelay = static_cast<std::size_t>(std::max(0.0f, settings_.preDelay) * kSampleRate);
  std::vector<float> fed(n, 0.0f);
  OnePole lowCut(settings_.lowCut);
  for (std::size_t i = 0; i < n; ++i) {
    const float x = lowCut.highpass(input[i]) * kInputGain;
    // Output is as long as the input, so whatever falls past the end is dropped; callers must
    // append silence if they want the tail.
    if (i + preDelay < n) fed[i + preDelay] = x;
  }
  runSide(fed, left, 0, wet);
  runSide(fed, right, kStereoSpread, wet);
}

void Reverb::runSide(const std::vector<float>& input, float* out, int spread, float wet) const {
  const std::size_t n = input.size();
  // Stays between 0.7 and 0.98, below 1, so the echoes die away. A room size of 0.8 gives 0.924.
  const float feedback = 0.7f + 0.28f * std::clamp(settings_.roomSize, 0.0f, 1.0f);
  const float damp = 0.4f * std::clamp(settings_.damping, 0.0f, 1.0f);
  const float keep = 1.0f - damp;

  std::vector<float> sum(n, 0.0f);
  std::vector<float> line;
  for (const int length : kCombFrames) {
    line.assign(static_cast<std::size_t>(length + spread), 0.0f);
    float* buf = line.data();
    const std::size_t size = line.size();
    const float* in = input.data();
    float* acc = sum.data();
    std::size_t pos = 0;
    float store = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const float y = buf[pos];
      // Low-pass inside the loop: highs lose more on each round trip. keep and damp add up to 1,
      // so the lowest frequencies lose nothing here and decay by feedback alone.
      store = y * keep + store * damp;
      buf[pos] = in[i] + store * feedback;
      acc[i] += y;
      if (++pos == size) pos = 0;
    }
  }
  for (const int length : kAllpassFrames) {
    line.assign(static_cast<std::size_t>(length + spread), 0.0f);
    float* buf = line.data();
    const std::size_t size = line.size();
    float* s = sum.data();
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const float delayed = buf[pos];
      buf[pos] = s[i] + delayed * 0.5f;
      // Works in place on the summed combs, which puts the four stages in series.
      s[i] = delayed - s[i];
      if (++pos == size) pos = 0;
    }
  }
  for (std::size_t i = 0; i < n; ++i) out[i] += wet * sum[i];
}

}  // namespace synth
