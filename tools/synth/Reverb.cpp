#include "synth/Reverb.h"

#include <algorithm>
#include <array>

#include "synth/Buffer.h"

namespace synth {
namespace {

// Mutually prime lengths (in frames at 44.1 kHz) so the combs' echoes do not line up into a buzz.
constexpr std::array<int, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassFrames = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

}  // namespace

Reverb::Reverb(const ReverbSettings& settings)
    : preDelay_(std::max(1, static_cast<int>(settings.preDelay * kSampleRate))),
      lowCut_(settings.lowCut),
      feedback_(0.7f + 0.28f * std::clamp(settings.roomSize, 0.0f, 1.0f)),
      damp_(0.4f * std::clamp(settings.damping, 0.0f, 1.0f)) {
  for (const int frames : kCombFrames) {
    left_.combs.push_back({DelayLine(frames), 0.0f});
    right_.combs.push_back({DelayLine(frames + kStereoSpread), 0.0f});
  }
  for (const int frames : kAllpassFrames) {
    left_.allpasses.emplace_back(frames);
    right_.allpasses.emplace_back(frames + kStereoSpread);
  }
}

float Reverb::runSide(Side& side, float x) {
  float out = 0.0f;
  for (Comb& comb : side.combs) {
    const float y = comb.line.read();
    comb.store = y * (1.0f - damp_) + comb.store * damp_;
    comb.line.write(x + comb.store * feedback_);
    out += y;
  }
  for (DelayLine& allpass : side.allpasses) {
    const float delayed = allpass.read();
    allpass.write(out + delayed * 0.5f);
    out = delayed - out;
  }
  return out;
}

void Reverb::process(const float* input, float* left, float* right, std::int64_t frames, float wet) {
  for (std::int64_t i = 0; i < frames; ++i) {
    const float delayed = preDelay_.read();
    preDelay_.write(lowCut_.highpass(input[i]));
    const float x = delayed * kInputGain;
    left[i] += wet * runSide(left_, x);
    right[i] += wet * runSide(right_, x);
  }
}

}  // namespace synth
