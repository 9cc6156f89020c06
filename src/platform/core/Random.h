#pragma once
// Random: the engine's one seeded generator.
//
// Integers come in [a, b) — the upper bound is never drawn — and reals in [a, b] with both ends
// reachable. The sequence depends only on the seed (a 32-bit Mersenne twister with our own
// range mapping, so every platform draws the same numbers): the same seed and the same inputs give
// the same run. The app seeds it from the command line (--seed) or from the clock.

#include <cstdint>
#include <random>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) { reseed(seed); }
  void reseed(std::uint32_t seed);
  std::uint32_t seed() const { return seed_; }

  std::uint32_t nextU32() { return static_cast<std::uint32_t>(engine_()); }
  // [a, b); a when b <= a.
  int rangeInt(int a, int b);
  // [a, b], both ends reachable; a when b <= a.
  float rangeFloat(float a, float b);
  // [0, 1].
  float value() { return rangeFloat(0.0f, 1.0f); }
  // Maps 32 random bits onto [a, b]: 0 gives a, all ones gives b.
  static float unitToRange(std::uint32_t bits, float a, float b);

 private:
  std::mt19937 engine_;
  std::uint32_t seed_ = 1;
};

// Static access to the current engine's generator, for game code.
class Random {
 public:
  static int range(int a, int b);
  static float range(float a, float b);
  static float value();
  static void initState(std::uint32_t seed);
};

}  // namespace engine
