/*
 * Two equal delay lines form a ring: input enters the left line, which feeds the right, whose
 * filtered, scaled output returns to the left.
 */
#include "synth/Echo.h"

#include <algorithm>

#include "synth/Buffer.h"

namespace synth {

Echo::Echo(const EchoSettings& settings)
    : left_(std::max(1, static_cast<int>(settings.seconds * kSampleRate + 0.5f))),
      right_(std::max(1, static_cast<int>(settings.seconds * kSampleRate + 0.5f))),
      tone_(settings.tone),
      feedback_(std::clamp(settings.feedback, 0.0f, 0.9f)) {}

void Echo::process(const float* input, float* left, float* right, std::int64_t frames, float wet) {
  for (std::int64_t i = 0; i < frames; ++i) {
    // Both reads must come before the writes, which overwrite these slots.
    const float l = left_.read();
    const float r = right_.read();
    left_.write(input[i] + tone_.lowpass(r) * feedback_);
    right_.write(l);
    left[i] += wet * l;
    right[i] += wet * r;
  }
}

}  // namespace synth
