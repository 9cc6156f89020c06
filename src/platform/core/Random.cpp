/*
 * Turns raw 32-bit draws into integers and reals in a range, and forwards the static calls to the
 * current engine's generator. An empty range draws nothing and an integer may take several draws,
 * so the sequence depends on the calls made as well as on the seed.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace engine {

void RandomGenerator::reseed(std::uint32_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int RandomGenerator::rangeInt(int a, int b) {
  if (b <= a) return a;
  // Widened before subtracting, because b - a can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  // With a span of 10 the limit is 4294967290, so the top six raw values are drawn again.
  do {
    r = nextU32();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::rangeFloat(float a, float b) {
  if (b <= a) return a;
  return unitToRange(nextU32(), a, b);
}

float RandomGenerator::unitToRange(std::uint32_t bits, float a, float b) {
  if (b <= a) return a;
  // Dividing by 2^32 - 1 makes both 0 and 1 reachable.
  const double u = static_cast<double>(bits) / 4294967295.0;
  const double v = static_cast<double>(a) + (static_cast<double>(b) - a) * u;
  const float f = static_cast<float>(v);
  return f < a ? a : (f > b ? b : f);
}

int Random::range(int a, int b) { return Engine::current().random().rangeInt(a, b); }
float Random::range(float a, float b) { return Engine::current().random().rangeFloat(a, b); }
float Random::value() { return Engine::current().random().value(); }
void Random::initState(std::uint32_t seed) { Engine::current().random().reseed(seed); }

}  // namespace engine
