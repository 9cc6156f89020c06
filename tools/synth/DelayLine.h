#pragma once
// DelayLine: a circular buffer of past samples, the heart of the echo.
//
// Owned by the effect that uses it; sized once at construction, so processing never allocates.

#include <cstddef>
#include <vector>

namespace synth {

class DelayLine {
 public:
  explicit DelayLine(int frames) : buffer_(static_cast<std::size_t>(frames > 0 ? frames : 1), 0.0f) {}

  // The sample written `size()` frames ago.
  float read() const { return buffer_[pos_]; }
  void write(float x) {
    buffer_[pos_] = x;
    if (++pos_ == buffer_.size()) pos_ = 0;
  }
  int size() const { return static_cast<int>(buffer_.size()); }

 private:
  std::vector<float> buffer_;
  std::size_t pos_ = 0;
};

}  // namespace synth
