#pragma once
// Noise: the synthesiser's one source of randomness, a small xorshift generator.
//
// Every recipe owns its generators and seeds them with fixed numbers, so each build writes the same
// bytes. Nothing here reads the clock or any global state; two generators with the same seed give the
// same sequence on every platform (integer arithmetic only until the final conversion).

#include <cstdint>

namespace synth {

class Noise {
 public:
  // A zero seed would stick at zero; it is replaced by a fixed non-zero one.
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) { nextBits(); }

  // Raw 32 random bits.
  std::uint32_t nextBits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  // White noise sample in [-1, 1).
  float white() { return static_cast<float>(static_cast<std::int32_t>(nextBits())) * (1.0f / 2147483648.0f); }
  // Uniform real in [a, b).
  float uniform(float a, float b) { return a + (b - a) * static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f); }
  // Uniform integer in [0, n); n must be positive.
  int below(int n) { return static_cast<int>(nextBits() % static_cast<std::uint32_t>(n)); }
  // True with probability p.
  bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

 private:
  std::uint32_t state_;
};

}  // namespace synth
