/*
 * Adds mono sample runs into per-channel float vectors, then folds, fades and levels them in
 * place. The mixing calls all end in `mixChannel`, where the adding is done. `frames_` has to
 * equal the length of each vector in `data_`, so `resize` changes both together. Changing samples
 * after `normalise` can move the peak again.
 */
#include "synth/Buffer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace synth {

Buffer::Buffer(int channels, std::int64_t frames)
    : data_(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames), 0.0f)),
      frames_(frames) {
  assert(channels == 1 || channels == 2);
}

void Buffer::mixChannel(int c, const float* source, std::int64_t count, std::int64_t at, float gain,
                        std::int64_t loopFrames) {
  assert(at >= 0);
  if (gain == 0.0f) return;
  float* out = channel(c);
  const std::int64_t direct = std::clamp<std::int64_t>(frames_ - at, 0, count);
  for (std::int64_t i = 0; i < direct; ++i) out[at + i] += gain * source[i];
  if (loopFrames <= 0) return;
  assert(loopFrames <= frames_);
  // With 100 frames, a loop of 80 and 30 samples at frame 90, ten go to 90..99 and the rest to
  // 20..39, where `foldLoop` would have put frames 100..119.
  for (std::int64_t i = direct; i < count; ++i) out[(at + i) % loopFrames] += gain * source[i];
}

void Buffer::mixSpan(const float* source, std::int64_t count, std::int64_t at, float gainLeft, float gainRight,
                     std::int64_t loopFrames) {
  mixChannel(0, source, count, at, gainLeft, loopFrames);
  if (channels() == 2) mixChannel(1, source, count, at, gainRight, loopFrames);
}

void Buffer::mix(const Buffer& source, std::int64_t at, float gain) {
  for (int c = 0; c < channels(); ++c) {
    mixChannel(c, source.channel(std::min(c, source.channels() - 1)), source.frames(), at, gain, 0);
  }
}

void Buffer::foldLoop(std::int64_t loopFrames) {
  assert(loopFrames > 0 && loopFrames <= frames_);
  for (auto& samples : data_) {
    for (std::int64_t i = loopFrames; i < frames_; ++i) {
      // Targets lie below `loopFrames` and sources at or above it, so no sum is read again as a
      // source.
      samples[static_cast<std::size_t>(i % loopFrames)] += samples[static_cast<std::size_t>(i)];
    }
  }
  resize(loopFrames);
}

void Buffer::resize(std::int64_t frames) {
  for (auto& samples : data_) samples.resize(static_cast<std::size_t>(frames), 0.0f);
  frames_ = frames;
}

void Buffer::fadeIn(std::int64_t count) {
  count = std::min(count, frames_);
  for (auto& samples : data_) {
    for (std::int64_t i = 0; i < count; ++i) {
      // A count of zero skips the loop, so it never reaches the division.
      samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(count);
    }
  }
}

void Buffer::fadeOut(std::int64_t count) {
  count = std::min(count, frames_);
  for (auto& samples : data_) {
    for (std::int64_t i = 0; i < count; ++i) {
      samples[static_cast<std::size_t>(frames_ - 1 - i)] *= static_cast<float>(i) / static_cast<float>(count);
    }
  }
}

float Buffer::peak() const {
  float p = 0.0f;
  for (const auto& samples : data_) {
    for (const float s : samples) p = std::max(p, std::abs(s));
  }
  return p;
}

void Buffer::scale(float gain) {
  for (auto& samples : data_) {
    for (float& s : samples) s *= gain;
  }
}

void Buffer::normalise(float peakDb) {
  const float p = peak();
  if (p <= 0.0f) return;
  // A peak of 0.25 and a target of -6 dB give 0.501 / 0.25, a gain of about 2.
  scale(std::pow(10.0f, peakDb / 20.0f) / p);
}

void Buffer::removeDc() {
  if (frames_ == 0) return;
  for (auto& samples : data_) {
    // Summed in double because a large float total would round away small samples.
    double sum = 0.0;
    for (const float s : samples) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(frames_));
    for (float& s : samples) s -= mean;
  }
}

PanGains panGains(float pan) {
  // Maps -1..1 to 0..pi/2, so the squares of the two gains add up to 1; centre gives about 0.707
  // each.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace synth
